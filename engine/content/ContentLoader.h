// Scenes and templates built from JSON content files; the World's scene and resource provider.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ComponentRegistry.h"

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
};

/// What went wrong so far, for a main program that must fail on broken content.
struct ContentReport {
  /// Scenes whose file was missing or not a usable scene, in the order they were asked for.
  std::vector<std::string> failedScenes;
  /// Problems logged (each one line): missing or malformed files, unknown components, bad values.
  std::size_t problems = 0;
};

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
