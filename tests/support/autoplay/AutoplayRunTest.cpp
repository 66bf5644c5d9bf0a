// The scripted player on the first airport's content: a new game, only touches on the simulated
// clock; it collects the tutorial's tickets, opens the first check-in, serves passengers there,
// prints one progress line per simulated minute and a summary, and never loses tickets.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "app/airport/App.h"
#include "tests/support/TempFolder.h"

namespace airport_app {
namespace {

TEST(AutoplayRunTest, ANewGameOpensTheFirstCheckInAndServesPassengersThereWithAProgressLineEachMinute) {
  engine::test::TempFolder dir;
  AppOptions o;
  o.contentDir = AIRPORT_TEST_CONTENT_DIR;
  o.dataDir = (dir.Path() / "data").string();
  o.seconds = 300;
  o.seed = 1;
  o.autoplay = true;
  std::ostringstream out, err;
  RunHooks hooks;
  hooks.out = &out;
  hooks.err = &err;
  ASSERT_EQ(RunApp(o, hooks), 0) << err.str();
  const std::string text = out.str();
  for (int minute = 1; minute < 5; ++minute)
    EXPECT_NE(text.find("autoplay: " + std::to_string(minute * 60) + " s, balance "), std::string::npos) << text;

  std::smatch m;
  const std::regex summary(
      R"(autoplay summary: (\d+) s, balance (-?\d+) -> (-?\d+), buildings opened (\d+) -> (\d+), passengers served (\d+), player level (\d+) -> (\d+))");
  ASSERT_TRUE(std::regex_search(text, m, summary)) << text;
  EXPECT_EQ(std::stoi(m[1]), 300);
  EXPECT_GE(std::stoll(m[3]), std::stoll(m[2])) << "no ticket is lost";
  EXPECT_EQ(std::stoi(m[4]), 0) << "a new game";
  EXPECT_GE(std::stoi(m[5]), 1) << "the tutorial's tickets open the first check-in";
  EXPECT_GT(std::stoi(m[6]), 0) << "passengers are served at the desk the thumb works";
  EXPECT_GT(std::stoi(m[8]), std::stoi(m[7])) << "a building bought raises the player level";
}

}  // namespace
}  // namespace airport_app
