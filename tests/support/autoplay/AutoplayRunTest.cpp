// The scripted player on the first airport's content: a new game played for half an hour by touches
// alone on the simulated clock collects the tutorial's tickets, opens check-in and security, serves
// passengers, prints one progress line per simulated minute and a summary, and ends richer.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "app/airport/App.h"
#include "tests/support/TempFolder.h"

namespace airport_app {
namespace {

TEST(AutoplayRunTest, HalfAnHourOfANewGameOpensCheckInAndSecurityServesPassengersAndEndsRicher) {
  engine::test::TempFolder dir;
  AppOptions o;
  o.contentDir = AIRPORT_CONTENT_DIR;
  o.dataDir = (dir.Path() / "data").string();
  o.seconds = 1800;
  o.seed = 1;
  o.autoplay = true;
  std::ostringstream out, err;
  RunHooks hooks;
  hooks.out = &out;
  hooks.err = &err;
  ASSERT_EQ(RunApp(o, hooks), 0) << err.str();
  const std::string text = out.str();
  for (int minute = 1; minute < 30; ++minute)
    EXPECT_NE(text.find("autoplay: " + std::to_string(minute * 60) + " s, balance "), std::string::npos) << text;

  std::smatch m;
  const std::regex summary(
      R"(autoplay summary: (\d+) s, balance (-?\d+) -> (-?\d+), buildings opened (\d+) -> (\d+) \(Zone1 \d+ -> \d+\), passengers served (\d+), player level (\d+) -> (\d+); goals reached: buy \d+, collect (\d+))");
  ASSERT_TRUE(std::regex_search(text, m, summary)) << text;
  EXPECT_EQ(std::stoi(m[1]), 1800);
  EXPECT_GT(std::stoll(m[3]), std::stoll(m[2])) << "ends with more tickets than it started";
  EXPECT_EQ(std::stoi(m[4]), 0) << "a new game";
  EXPECT_GE(std::stoi(m[5]), 2);
  EXPECT_GT(std::stoi(m[6]), 0) << "passengers are served at the buildings the thumb works";
  const std::string opened = text.substr(text.find("; opened in Zone1:"));
  EXPECT_NE(opened.find(" a1.checkin.1"), std::string::npos) << "the tutorial's tickets open the first check-in";
  EXPECT_NE(opened.find(" a1.security."), std::string::npos) << opened;
  EXPECT_GT(std::stoi(m[8]), std::stoi(m[7])) << "a building bought raises the player level";
  EXPECT_GT(std::stoi(m[9]), 0) << "the tickets reach the balance by walking over the piles";
}

}  // namespace
}  // namespace airport_app
