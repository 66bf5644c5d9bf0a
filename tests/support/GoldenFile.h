// Checked-in golden texts: a test's output compared line by line with a file kept in the tree.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace engine::test {

/// Expects `actual` to equal the file at `path`, naming the first line that differs. With the
/// environment variable AIRPORT_UPDATE_GOLDEN=1 the file is written instead (the test then fails,
/// so a rewritten golden never passes unnoticed); review the change before checking it in.
inline void ExpectMatchesGolden(const std::string& actual, const std::string& path) {
  const char* update = std::getenv("AIRPORT_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << actual;
    ADD_FAILURE() << "golden file written: " << path;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "no golden file " << path;
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string expected = buffer.str();
  if (expected == actual) return;
  std::istringstream a(actual);
  std::istringstream e(expected);
  std::string al;
  std::string el;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(a, al));
    const bool moreE = static_cast<bool>(std::getline(e, el));
    if (!moreA && !moreE) break;
    if (!moreA || !moreE || al != el) {
      ADD_FAILURE() << path << " differs at line " << line << "\n  golden: " << (moreE ? el : "<end>")
                    << "\n  actual: " << (moreA ? al : "<end>");
      return;
    }
  }
  ADD_FAILURE() << path << " differs (line endings or a final newline)";
}

}  // namespace engine::test
