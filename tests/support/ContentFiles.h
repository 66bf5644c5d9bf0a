// Content for tests without a disk: files held in memory, and generated content texts.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/content/ContentLoader.h"

namespace engine::test {

/// Content files by their path below the content root ("Scenes/Master.json"). Def() reads them;
/// it refers to this object, which must outlive the loaders made with it.
struct ContentFiles {
  std::map<std::string, std::string> files;

  [[nodiscard]] ContentDef Def() {
    ContentDef def;
    def.readFile = [this](const std::string& path) -> std::optional<std::string> {
      auto it = files.find(path);
      if (it == files.end()) return std::nullopt;
      return it->second;
    };
    return def;
  }
};

/// An object entry with `depth` levels of objects below and including it, each the only child of
/// the one above (all named "n").
inline std::string NestedObjectText(int depth) {
  std::string text;
  for (int i = 1; i < depth; ++i) text += R"({"name": "n", "children": [)";
  text += R"({"name": "n"})";
  for (int i = 1; i < depth; ++i) text += "]}";
  return text;
}

}  // namespace engine::test
