// A world whose content comes from in-memory files, for the content loader tests.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "tests/engine/content/TestComponents.h"
#include "tests/support/SimWorld.h"

namespace engine::test {

struct ContentFixture : ::testing::Test {
  SimWorld sim;
  std::map<std::string, std::string> files;  // path below the content root -> text
  std::vector<std::string> reads;            // every path the loader asked for
  ContentLoader loader{TestRegistry(), MemoryFiles()};

  // Installing reads the layer settings file; the tests count the reads that follow.
  void SetUp() override {
    loader.Install(sim.world());
    reads.clear();
  }

  ContentDef MemoryFiles() {
    ContentDef def;
    def.runChecks = true;  // in every build type, release included
    def.readFile = [this](const std::string& path) -> std::optional<std::string> {
      reads.push_back(path);
      auto it = files.find(path);
      if (it == files.end()) return std::nullopt;
      return it->second;
    };
    return def;
  }

  /// The loader's problem lines.
  [[nodiscard]] std::vector<std::string> ContentLines() const {
    std::vector<std::string> out;
    for (const std::string& line : sim.Logs(LogType::Error))
      if (line.rfind("Content", 0) == 0) out.push_back(line);
    return out;
  }

  /// The object at "Root/Child/..." over the loaded scenes, inactive ones included.
  [[nodiscard]] GameObject* Find(const std::string& path) {
    const auto slash = path.find('/');
    const std::string root = path.substr(0, slash);
    for (SceneId id : sim->LoadedScenes()) {
      for (GameObject* go : sim->GetScene(id)->roots) {
        if (go->Name() != root) continue;
        if (slash == std::string::npos) return go;
        if (Transform* t = go->GetTransform().Find(std::string_view(path).substr(slash + 1)))
          return &t->GetGameObject();
      }
    }
    return nullptr;
  }

  template <class T>
  [[nodiscard]] T* Get(const std::string& path) {
    GameObject* go = Find(path);
    return go ? go->GetComponent<T>() : nullptr;
  }

  /// Info lines that start with `prefix` ("Awake "), in log order.
  [[nodiscard]] std::vector<std::string> Notes(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : sim.Logs(LogType::Info))
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
  }
};

}  // namespace engine::test
