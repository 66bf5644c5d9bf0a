// Reads the #include lines of a source tree and reports every one that reaches a higher layer.
#include "tests/layering/IncludeLayers.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

namespace airport::test {
namespace {

struct Layer {
  std::string_view folder;
  int rank;
  std::string_view name;
};

constexpr int kGame = 4;

constexpr Layer kLayers[] = {
    {"engine", 0, "the engine"},          {"foundation", 1, "the foundation"}, {"services", 2, "the services"},
    {"playerdata", 3, "the player data"}, {"airport", kGame, "the game"},      {"characters", kGame, "the game"},
    {"economy", kGame, "the game"},       {"ui", kGame, "the game"},           {"progression", kGame, "the game"},
    {"minigames", kGame, "the game"},     {"app", 5, "the program"},           {"tests", 6, "the tests"},
};

std::optional<Layer> LayerOf(std::string_view path) {
  const std::size_t slash = path.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view first = path.substr(0, slash);
  for (const Layer& layer : kLayers)
    if (layer.folder == first) return layer;
  return std::nullopt;
}

bool IsSource(const std::filesystem::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".inl";
}

// The path of an #include line ("#  include <a/b.h>", "#include \"a/b.h\""), or none.
std::optional<std::string> IncludedPath(std::string_view line) {
  auto skipSpace = [&line] {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  };
  skipSpace();
  if (line.empty() || line.front() != '#') return std::nullopt;
  line.remove_prefix(1);
  skipSpace();
  constexpr std::string_view kInclude = "include";
  if (line.substr(0, kInclude.size()) != kInclude) return std::nullopt;
  line.remove_prefix(kInclude.size());
  skipSpace();
  if (line.empty() || (line.front() != '"' && line.front() != '<')) return std::nullopt;
  const char close = line.front() == '"' ? '"' : '>';
  line.remove_prefix(1);
  const std::size_t end = line.find(close);
  if (end == std::string_view::npos) return std::nullopt;
  return std::string(line.substr(0, end));
}

void CheckFile(const std::filesystem::path& root, const std::filesystem::path& file, const Layer& own,
               std::vector<LayerViolation>& out) {
  std::ifstream in(file);
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    const std::optional<std::string> included = IncludedPath(text);
    if (!included) continue;
    const std::optional<Layer> target = LayerOf(*included);
    if (!target || target->rank <= own.rank) continue;
    out.push_back(
        {std::filesystem::relative(file, root).generic_string(), number, *included,
         std::string(own.name) + " may not include " + std::string(target->name) + ", which stands above it"});
  }
}

}  // namespace

std::vector<LayerViolation> FindLayerViolations(const std::filesystem::path& root) {
  std::vector<LayerViolation> out;
  for (const Layer& layer : kLayers) {
    const std::filesystem::path folder = root / layer.folder;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) continue;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_regular_file(ec) && IsSource(it->path())) CheckFile(root, it->path(), layer, out);
    }
  }
  std::sort(out.begin(), out.end(), [](const LayerViolation& a, const LayerViolation& b) {
    return std::tie(a.file, a.line) < std::tie(b.file, b.line);
  });
  return out;
}

std::string Describe(const std::vector<LayerViolation>& violations) {
  std::string text;
  for (const LayerViolation& v : violations)
    text += v.file + ":" + std::to_string(v.line) + ": includes \"" + v.included + "\": " + v.reason + "\n";
  return text;
}

}  // namespace airport::test
