// No routine builds a lambda inside a co_yield or co_await expression: g++ 12 destroys such a
// lambda's captures once too often (a captured handle then frees what it still shares, and a later
// test crashes). A predicate is made before the yield, by a named function or a local variable.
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

// file:line of every yield or await whose line holds a lambda introducer.
std::vector<std::string> FindLambdasInYields(const std::filesystem::path& root) {
  static const std::regex kYield(R"(\bco_(yield|await)\b)");
  static const std::regex kLambda(R"(\[[^\]\[]*\]\s*(\(|\{|mutable\b))");
  std::vector<std::string> found;
  for (const char* folder : {"engine", "foundation", "services", "playerdata", "airport", "characters", "economy", "ui",
                             "progression", "minigames", "app", "tests", "bench"}) {
    const std::filesystem::path dir = root / folder;
    if (!std::filesystem::is_directory(dir)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      if (entry.path().filename() == "CoroutineLambdaTest.cpp") continue;  // its planted lines
      std::ifstream in(entry.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n)
        if (std::regex_search(line, kYield) && std::regex_search(line, kLambda))
          found.push_back(std::filesystem::relative(entry.path(), root).string() + ":" + std::to_string(n));
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

TEST(CoroutineLambdaTest, APlantedLambdaInAYieldIsNamedAndANamedPredicateIsNot) {
  engine::test::TempFolder root;
  std::filesystem::create_directories(root.Path() / "characters");
  std::ofstream(root.Path() / "characters/Wait.cpp")
      << "engine::Routine A(H h) {\n"
         "  co_yield engine::WaitUntil([h] { return h.Get() == nullptr; });\n"
         "  auto gone = [h] { return h.Get() == nullptr; };\n"
         "  co_yield engine::WaitUntil(std::move(gone));\n"
         "  co_yield engine::WaitForSeconds(values[2]);\n"
         "  co_await Later([&]() mutable { ++n; });\n"
         "}\n";
  EXPECT_EQ(FindLambdasInYields(root.Path()),
            (std::vector<std::string>{"characters/Wait.cpp:2", "characters/Wait.cpp:6"}));
}

TEST(CoroutineLambdaTest, TheSourceTreeMakesNoLambdaInAYield) {
  const std::vector<std::string> found = FindLambdasInYields(AIRPORT_SOURCE_DIR);
  EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

}  // namespace
}  // namespace airport::test
