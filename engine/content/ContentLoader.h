// Scenes and templates built from JSON content files; the World's scene and resource provider.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/ContentCheck.h"

namespace engine {

class GameObject;
class World;

/// Where content comes from. The format is described in content/FORMAT.md.
struct ContentDef {
  /// Directory holding the content: scene "Master" is `<root>/Scenes/Master.json`, the resource
  /// "Levels/Level_2" is `<root>/Levels/Level_2.json`.
  std::string root = "content";
  /// Folder below the root that holds the scenes.
  std::string scenesFolder = "Scenes";
  /// Reads a file by its path below the root ("Scenes/Boot.json"); none when it does not exist.
  /// Unset: files on disk under `root`.
  std::function<std::optional<std::string>(const std::string& relativePath)> readFile;
  /// Layer names and the pairs of layers that ignore each other, applied to a world when the loader
  /// is installed (format in content/FORMAT.md). Empty, or no such file: the built-in layers.
  std::string layersFile = "Settings/Layers.json";
  /// Checks after load (components' CheckContent and the registered checks). On by default in
  /// builds with assertions (dev, asan), off in release builds.
  bool runChecks = kRunChecksByDefault;
  /// Deeper object hierarchies in one file are refused (the deeper children are not built).
  int maxObjectDepth = 100;
  /// Deeper JSON nesting makes a file unreadable.
  int maxJsonDepth = 512;
  /// Templates placed inside templates (inside ...) deeper than this many files are not loaded.
  int maxTemplateChain = 16;
  /// One file builds at most this many objects, the copies of the templates it places included
  /// (templates placing templates many times over would otherwise multiply without end); the
  /// objects past it are not built.
  std::size_t maxObjectsPerFile = 100000;

#ifdef NDEBUG
  static constexpr bool kRunChecksByDefault = false;
#else
  static constexpr bool kRunChecksByDefault = true;
#endif
};

/// What went wrong so far, for a main program that must fail on broken content and for tests and
/// tools that collect the problems.
struct ContentReport {
  /// Scenes whose file was missing or not a usable scene, in the order they were asked for.
  std::vector<std::string> failedScenes;
  /// Problems logged (each one line): missing or malformed files, unknown components, bad values,
  /// failed checks, refused nesting.
  std::size_t problems = 0;
  /// Every problem line, in the order logged.
  std::vector<std::string> lines;
  /// The failed rules of the checks after load, in the order reported.
  std::vector<ContentProblem> failedChecks;
  /// Object hierarchies refused for nesting too deep.
  std::size_t refusedNesting = 0;
  /// Files that reached the object limit (maxObjectsPerFile) and were built only in part.
  std::size_t oversizedFiles = 0;
  /// True when the content must not ship: a scene failed, a check failed, nesting was refused or
  /// a file was too big.
  [[nodiscard]] bool Failed() const {
    return !failedScenes.empty() || !failedChecks.empty() || refusedNesting > 0 || oversizedFiles > 0;
  }
};

/// A check of whole files, run after the components' own checks of every file loaded.
using ContentRule = std::function<void(ContentCheck& check)>;

/// Builds scenes and templates from content. Every problem is one log line on the world's log
/// naming the file, the object and the field; the loader goes on, and the value keeps its
/// construction default. Reference fields resolve after every object of the file exists.
/// Cheap to copy: copies share the registry, the settings and the report.
class ContentLoader {
 public:
  explicit ContentLoader(ComponentRegistry registry, ContentDef def = {});

  /// Makes this loader `world`'s scene and resource provider. The world keeps what it needs of
  /// the loader alive, so the loader object itself may go.
  void Install(World& world) const;

  /// What the scene provider does: builds scene `name` into `world` inside a construction batch,
  /// so that creation handlers run once every object of the scene exists. False when the file is
  /// missing or is not a scene (nothing of it is kept then).
  bool BuildScene(World& world, std::string_view name) const;
  /// What the resource provider does: a new template (World::CreateTemplate) from the file at
  /// `path`, or null when there is none. Game code goes through World::LoadResource, which caches.
  GameObject* BuildTemplate(World& world, std::string_view path) const;

  /// Builds scene `name` as inert templates (no handler ever runs; see World::CreateTemplate) and
  /// runs the checks, for tests and tools that inspect content. The roots in file order; empty when
  /// the file is missing or is not a scene.
  std::vector<GameObject*> InspectScene(World& world, std::string_view name) const;

  /// Adds a check that every file loaded from now on gets, after the components' own checks.
  void AddCheck(ContentRule rule) const;
  /// Reads the layers file into the world's LayerSettings (done by Install).
  void ApplyLayerSettings(World& world) const;

  [[nodiscard]] const ComponentRegistry& Registry() const;
  [[nodiscard]] ContentReport Report() const;

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

/// True when `path` is a content path: '/'-separated names of letters, digits, ' ', '_', '-' and
/// '.', none empty, "." or "..", not starting with '/'. Anything else never reaches the file system.
[[nodiscard]] bool IsValidContentPath(std::string_view path);

}  // namespace engine
