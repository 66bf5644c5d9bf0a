// The scripted player on the first airport's content: a new game played for half an hour by touches
// alone on the simulated clock collects the tutorial's tickets, opens check-in and security, serves
// passengers, prints one progress line per simulated minute and a summary, and ends richer; and its
// touches play the main tutorial to its end, ending each hand tutorial as a player's would.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "app/airport/App.h"
#include "engine/core/World.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"
#include "progression/tutorials/TutorialController.h"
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
  // Minutes 1 to 29, that is 60 s to 1740 s; the end at 1800 s is checked through the summary.
  for (int minute = 1; minute < 30; ++minute)
    EXPECT_NE(text.find("autoplay: " + std::to_string(minute * 60) + " s, balance "), std::string::npos) << text;

  std::smatch m;
  // Groups: 1 seconds, 2 and 3 balance before and after, 4 and 5 buildings, 6 passengers, 7 and 8
  // player level, 9 collect goals. The Zone1 and buy figures are matched but not captured, so
  // adding a group there would shift the numbers used below.
  const std::regex summary(
      R"(autoplay summary: (\d+) s, balance (-?\d+) -> (-?\d+), buildings opened (\d+) -> (\d+) \(Zone1 \d+ -> \d+\), passengers served (\d+), player level (\d+) -> (\d+); goals reached: buy \d+, collect (\d+))");
  // The matches point into `text`, which therefore has to be a named string that outlives them.
  ASSERT_TRUE(std::regex_search(text, m, summary)) << text;
  EXPECT_EQ(std::stoi(m[1]), 1800);
  EXPECT_GT(std::stoll(m[3]), std::stoll(m[2])) << "ends with more tickets than it started";
  EXPECT_EQ(std::stoi(m[4]), 0) << "a new game";
  EXPECT_GE(std::stoi(m[5]), 2);
  EXPECT_GT(std::stoi(m[6]), 0) << "passengers are served at the buildings the thumb works";
  // Cut down to the list of opened buildings, so that an id printed earlier in the output cannot
  // satisfy the checks.
  const std::string opened = text.substr(text.find("; opened in Zone1:"));
  EXPECT_NE(opened.find(" a1.checkin.1"), std::string::npos) << "the tutorial's tickets open the first check-in";
  EXPECT_NE(opened.find(" a1.security."), std::string::npos) << opened;
  EXPECT_GT(std::stoi(m[8]), std::stoi(m[7])) << "a building bought raises the player level";
  EXPECT_GT(std::stoi(m[9]), 0) << "the tickets reach the balance by walking over the piles";
}

TEST(AutoplayRunTest, ANewGamesTutorialIsPlayedToItsLastStepAndEveryHandShownEndsByTheThumbsTouches) {
  engine::test::TempFolder dir;
  AppOptions o;
  o.contentDir = AIRPORT_CONTENT_DIR;
  o.dataDir = (dir.Path() / "data").string();
  o.seconds = 1200;
  o.seed = 1;
  o.autoplay = true;
  std::ostringstream out, err;
  RunHooks hooks;
  hooks.out = &out;
  hooks.err = &err;
  // Between frames: each caption shown, and for how long at most.
  struct Shown {
    // Game time at which the caption last came up; `longest` is only updated once it goes away
    // again.
    double since = -1;
    double longest = 0;
    int times = 0;
  };
  std::map<std::string, Shown> hands;
  std::string showing;
  std::int32_t step = 0;
  // The stop hook serves as an observer here: it always answers false, so the run lasts its full
  // 1200 s.
  hooks.stop = [&] {
    const engine::World* world = engine::World::Current();
    const airport::TutorialController* controller = airport::TutorialController::BoundInstance();
    if (world == nullptr || controller == nullptr) return false;
    const double now = world->Time().time;
    const airport::TutorialBase* hand = controller->GetActiveTutorial();
    const std::string caption = hand != nullptr ? hand->GetTextMassage() : std::string();
    // Acts only when the caption changes. One that comes up at 5 s and goes at 12 s is noted with
    // times 1 and longest 7; when one caption directly follows another, the first is closed and
    // the second opened in the same call.
    if (caption != showing) {
      if (!showing.empty()) {
        Shown& was = hands[showing];
        was.longest = std::max(was.longest, now - was.since);
      }
      if (!caption.empty()) {
        Shown& is = hands[caption];
        is.since = now;
        ++is.times;
      }
      showing = caption;
    }
    // Until the stat exists the step stays at 0; afterwards the last value read is kept for the
    // check after the run.
    if (airport::PlayerStats::HasStat("TutorialStep")) step = airport::PlayerData::Instance().TutorialStep();
    return false;
  };
  ASSERT_EQ(RunApp(o, hooks), 0) << err.str();
  EXPECT_EQ(step, 13) << "the tutorial's last step, reached by play alone";
  EXPECT_NE(out.str().find(", tutorial step 13, airport Zone1"), std::string::npos) << "the progress lines show it";
  // Also makes the durations below complete, since a caption still showing at the end would not
  // have had its time recorded.
  EXPECT_EQ(showing, "") << "no hand is left on screen";
  for (const char* caption : {"Drag To Move", "Stand On & Release To Build", "Stand On To Operate"}) {
    SCOPED_TRACE(caption);
    // Has to come before the lookups by key: operator[] would add an empty entry for a missing
    // caption, and its longest of 0 would pass the time limit.
    ASSERT_EQ(hands.count(caption), 1u) << "shown";
    // A hand that went away and came back would count 2.
    EXPECT_EQ(hands[caption].times, 1);
    EXPECT_LT(hands[caption].longest, 60.0) << "ended by a touch of the thumb";
  }
  EXPECT_EQ(err.str().find("There is a tutorial which is currently running!"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace airport_app
