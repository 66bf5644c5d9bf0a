// A new save played by the scripted thumb through the first airport with the missions on: the
// chain takes the tutorial on, its cards claim by themselves, and the thumb does what a mission
// asks where its own plan would not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>

#include "airport/game/AirportZone.h"
#include "airport/game/InGameController.h"
#include "app/airport/App.h"
#include "playerdata/PlayerData.h"
#include "tests/support/autoplay/ServedAutoplay.h"

namespace airport_app {
namespace {

constexpr std::int64_t kMissionGameId = 7;
// The scripted player needs about an hour of simulated time for the first airport.
constexpr double kFirstAirportSeconds = 3.0 * 3600;
// The chain's tutorial records take the tutorial to this step; the plane's seating game is the last.
constexpr std::int32_t kTutorialDone = 13;
// The step the thumb reaches before the way on: stocking the burger kitchen, which waits for the
// restaurant's first stock to run out (a customer a minute or two, too few within the airport).
constexpr std::int32_t kStepReached = 26;

TEST(MissionPlayThroughTest, TheFirstAirportRunsTheChainFromTheTutorialOnThroughItsPurchases) {
  test::ServedAutoplay run;
  ASSERT_TRUE(
      run.Start(kMissionGameId, kFirstAirportSeconds, [](engine::JsonValue& s) { s["isMissionActive"] = "true"; }));
  AppOptions& o = run.options;
  RunHooks& hooks = run.hooks;
  std::ostringstream& out = run.out;
  std::ostringstream& err = run.err;
  // Between every two frames: the steps as they move, and the end once the first airport is left.
  std::int32_t missionStepAtTutorialEnd = 0;
  std::int32_t missionStep = 0;
  std::ostringstream steps;  // when each mission step was set
  bool left = false;
  hooks.stop = [&] {
    const airport::InGameController* game = airport::InGameController::Instance();
    if (game == nullptr || game->CurrentLevel.Get() == nullptr) return false;
    if (game->CurrentZone != airport::AirportZone::Zone1 || game->IsChangingZone()) {
      left = true;
      return true;
    }
    const airport::PlayerData& player = airport::PlayerData::Instance();
    if (player.MissionStep() != missionStep)
      steps << " " << player.MissionStep() << " at " << static_cast<long long>(game->GetWorld().Time().time) << " s;";
    missionStep = player.MissionStep();
    if (missionStepAtTutorialEnd == 0 && player.TutorialStep() >= kTutorialDone) missionStepAtTutorialEnd = missionStep;
    return false;
  };
  ASSERT_EQ(RunApp(o, hooks), 0) << err.str();
  const std::string text = out.str();
  const std::string tail = text.substr(text.size() - std::min<std::size_t>(text.size(), 4000));

  EXPECT_GT(missionStepAtTutorialEnd, 0) << "the tutorial reached its step " << kTutorialDone << "\n" << tail;
  // Tutorial step 13 comes with the completion of the chain's twelfth record, the plane's.
  EXPECT_EQ(missionStepAtTutorialEnd, kTutorialDone - 1) << "through the chain's tutorial records";
  EXPECT_GE(missionStep, kStepReached) << "the chain ran on to the burger kitchen's stock; steps:" << steps.str();
  EXPECT_TRUE(left) << "the first airport was left within " << kFirstAirportSeconds << " s";
  std::smatch summary;
  ASSERT_TRUE(std::regex_search(text, summary, std::regex(R"(autoplay summary: [^\n]*; airports: ([^;\n]*);)")))
      << tail;
  const std::string times = summary[1].str();
  const std::regex firstAirport(R"(Zone1 \([^)]*\) (\d+) s)");
  std::smatch first;
  ASSERT_TRUE(std::regex_search(times, first, firstAirport)) << times;
  RecordProperty("FirstAirportSeconds", first[1].str());
  std::cout << "first airport with missions: " << first[1].str() << " s, mission step " << missionStep << "\n";
}

}  // namespace
}  // namespace airport_app
