// Reads the #include lines of a source tree and reports every one that reaches a higher layer.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace airport::test {

/// One forbidden include: where it is and why it may not be there.
struct LayerViolation {
  std::string file;  ///< path relative to the tree's root, with '/'
  int line = 0;      ///< 1-based
  std::string included;
  std::string reason;
};

/// The layers from the bottom: engine; foundation; services; playerdata; the game folders
/// (airport, characters, economy, ui, progression, minigames: one layer, free to include each
/// other); app; tests. A file may include its own layer and those below. The layer of a file and
/// of an include is its path's first folder ("engine/ui/X.h" is the engine, "ui/X.h" the game);
/// includes naming no folder of the tree (the standard library, outside packages) are not checked.
/// Every .h, .hpp, .cpp and .inl below the layers' folders of `root` is read; the result is sorted
/// by file and line.
[[nodiscard]] std::vector<LayerViolation> FindLayerViolations(const std::filesystem::path& root);

/// "file:line: includes "x": reason", one violation per line.
[[nodiscard]] std::string Describe(const std::vector<LayerViolation>& violations);

}  // namespace airport::test
