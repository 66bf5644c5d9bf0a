// The test folders' parents: one per process, and those of ended processes removed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;
using temp_folder_detail::OwnerOf;
using temp_folder_detail::RemoveEndedProcessFolders;

// The id of a process that has ended (and been reaped).
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) _exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

TEST(TempFolderTest, NamesItsProcessOnlyInAParentFolderName) {
  struct Case {
    const char* name;
    pid_t owner;
  };
  const Case cases[] = {
      {"airport_test_123", 123}, {"airport_test_123_4", 123}, {"airport_test_", 0},   {"airport_test_x1", 0},
      {"airport_test_12x", 0},   {"airport_test_0", 0},       {"airport_test_-5", 0}, {"other_123", 0},
      {"airport_test", 0},       {"airport_test__1", 0},      {"airport_tests_1", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(OwnerOf(c.name), c.owner) << c.name;
}

TEST(TempFolderTest, AnEndedProcessLeavesNoFolderAndARunningOneKeepsItsOwn) {
  TempFolder base;
  const std::string ended = std::to_string(EndedProcess());
  const std::string running = std::to_string(::getppid());
  const std::string self = std::to_string(::getpid());
  // A killed run's parent with a test's folder and file in it, an old single folder of an ended
  // run, a running process's parent, a stale one under this process's own id, and what is no
  // test folder at all.
  fs::create_directories(base.Path() / ("airport_test_" + ended) / "0");
  std::ofstream(base.Path() / ("airport_test_" + ended) / "0" / "preferences.db") << "x";
  fs::create_directories(base.Path() / ("airport_test_" + ended + "_3"));
  fs::create_directories(base.Path() / ("airport_test_" + running) / "0");
  fs::create_directories(base.Path() / ("airport_test_" + self));
  fs::create_directories(base.Path() / ("other_" + ended));
  std::ofstream(base.Path() / ("airport_test_" + ended + "_9")) << "a file, not a folder";

  RemoveEndedProcessFolders(base.Path(), ::getpid());

  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(base.Path())) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  std::vector<std::string> expected = {"airport_test_" + ended + "_9", "airport_test_" + running, "other_" + ended};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
  EXPECT_TRUE(fs::exists(base.Path() / ("airport_test_" + running) / "0"));
}

TEST(TempFolderTest, FoldersOfOneProcessShareItsParentAndGoAlone) {
  fs::path first;
  {
    TempFolder a;
    TempFolder b;
    first = a.Path();
    EXPECT_NE(a.Path(), b.Path());
    EXPECT_EQ(a.Path().parent_path(), b.Path().parent_path());
    EXPECT_EQ(a.Path().parent_path().filename().string(), "airport_test_" + std::to_string(::getpid()));
  }
  EXPECT_FALSE(fs::exists(first));
  EXPECT_TRUE(fs::exists(first.parent_path()));
}

}  // namespace
}  // namespace engine::test
