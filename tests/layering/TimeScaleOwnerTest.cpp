// Only the time-scale arbiter writes the engine's time scale: game code holds and releases
// reasons, so one holder ending never lets the game run under another.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace airport::test {
namespace {

// file:line of every time-scale write in the game's folders outside the arbiter.
std::vector<std::string> FindTimeScaleWriters(const std::filesystem::path& root) {
  // The word boundary skips longer names that merely end in SetTimeScale, and blanks before the
  // parenthesis are allowed. Only text is matched, so a declaration counts like a call.
  static const std::regex kWrite(R"(\bSetTimeScale\s*\()");
  const std::filesystem::path owner = "foundation/time/TimeScaleArbiter.cpp";
  std::vector<std::string> found;
  for (const char* folder : {"foundation", "services", "playerdata", "airport", "characters", "economy", "ui",
                             "progression", "minigames", "app"}) {
    const std::filesystem::path dir = root / folder;
    // The directory iterator throws on a missing folder, and the planted tree has only a few of
    // these.
    if (!std::filesystem::is_directory(dir)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const std::filesystem::path relative = std::filesystem::relative(entry.path(), root);
      // The whole relative path is compared, so a file of the same name in another folder is still
      // searched.
      if (relative == owner) continue;
      std::ifstream in(entry.path());
      std::string line;
      // Counts from 1, and a line with several calls gives one entry.
      for (int n = 1; std::getline(in, line); ++n)
        if (std::regex_search(line, kWrite)) found.push_back(relative.string() + ":" + std::to_string(n));
    }
  }
  // Directory iteration has no fixed order. The strings are sorted as text, so ":10" comes before
  // ":2" within a file.
  std::sort(found.begin(), found.end());
  return found;
}

TEST(TimeScaleOwnerTest, APlantedWriterIsNamedAndTheArbiterAndTheEngineAreNot) {
  engine::test::TempFolder root;
  for (const char* dir : {"ui/hud", "foundation/time", "engine/core"})
    std::filesystem::create_directories(root.Path() / dir);
  // The Hold call on the second line must not match; the write on the third must.
  std::ofstream(root.Path() / "ui/hud/Freeze.cpp") << "void F(engine::World& w) {\n"
                                                      "  TimeScaleArbiter::Hold(\"popup\");\n"
                                                      "  w.SetTimeScale(0);\n"
                                                      "}\n";
  // This line matches the pattern, so only the owner check keeps it out of the result.
  std::ofstream(root.Path() / "foundation/time/TimeScaleArbiter.cpp") << "world_.SetTimeScale(1.0f);\n";
  // The engine's own declaration matches too, and stays out because engine is not among the
  // folders searched.
  std::ofstream(root.Path() / "engine/core/World.h") << "void SetTimeScale(float scale) {}\n";
  EXPECT_EQ(FindTimeScaleWriters(root.Path()), (std::vector<std::string>{"ui/hud/Freeze.cpp:3"}));
}

TEST(TimeScaleOwnerTest, TheGameWritesTheTimeScaleOnlyThroughTheArbiter) {
  const std::vector<std::string> found = FindTimeScaleWriters(AIRPORT_SOURCE_DIR);
  EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

}  // namespace
}  // namespace airport::test
