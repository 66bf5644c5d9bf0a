// Reads the #include lines of a source tree and reports every one that reaches a higher layer.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace airport::test {

/// One forbidden include: where it is and why it may not be there. A line of the rules that
/// excuses nothing is reported too, with the listed path as `file`, line 0 and no `included`.
struct LayerViolation {
  std::string file;  ///< path relative to the tree's root, with '/'
  int line = 0;      ///< 1-based
  std::string included;
  std::string reason;
};

/// A path the rules name, and why it is there.
struct ListedPath {
  std::string_view path;
  std::string_view reason;
};

/// What gameplay may include of the rank above it. `faces`: the headers of ui, progression and
/// minigames any gameplay file may include. `exemptFiles`: gameplay files that may include any
/// header of that rank for now. Every line must excuse at least one include of the tree.
struct IncludeRules {
  std::vector<ListedPath> faces = {};
  std::vector<ListedPath> exemptFiles = {};
};

/// The rules of this source tree: the reviewed allow-list, one line per header with its reason.
[[nodiscard]] const IncludeRules& TreeRules();

/// The layers from the bottom: engine; foundation; services; playerdata; gameplay (airport,
/// characters, economy: free to include each other); the screens, missions and mini-games (ui,
/// progression, minigames: free to include each other and gameplay); the level content checks
/// (airport/checks, which read every game folder's components); app; tests. A file may include
/// its own layer and those below; gameplay reaches the rank above it only as `rules` allow. The
/// layer of a file and of an include is the longest layer folder its path starts with
/// ("engine/ui/X.h" is the engine, "ui/X.h" the screens, "airport/checks/X.h" the content
/// checks); includes naming no folder of the tree (the standard library, outside packages) are
/// not checked. Every .h, .hpp, .cpp and .inl below the layers' folders of `root` is read; the
/// result is sorted by file and line.
[[nodiscard]] std::vector<LayerViolation> FindLayerViolations(const std::filesystem::path& root,
                                                              const IncludeRules& rules);

/// "file:line: includes "x": reason", one violation per line ("file: reason" for a line of the rules).
[[nodiscard]] std::string Describe(const std::vector<LayerViolation>& violations);

}  // namespace airport::test
