// A new save played by the scripted thumb through the first airport with the management game off, so
// that every full plane is flown: the thumb steers each flight with the joystick toward its arrow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <limits>
#include <regex>
#include <sstream>
#include <string>

#include "airport/game/AirportZone.h"
#include "airport/game/InGameController.h"
#include "app/airport/App.h"
#include "characters/tickets/AutoSaveManager.h"
#include "engine/core/StaticReset.h"
#include "tests/support/autoplay/ServedAutoplay.h"

namespace airport_app {
namespace {

constexpr std::int64_t kFlightGameId = 7;
// At most three simulated hours for the first airport; the run ends with its departure.
constexpr double kFirstAirportSeconds = 3.0 * 3600;

TEST(FlightPlayThroughTest, TheFirstAirportIsPlayedToItsTravelWithEveryFullPlaneFlown) {
  // A run before this one in the same process leaves its player's progress in the game's statics.
  engine::ResetAllStatics();
  test::ServedAutoplay run;
  // The pilot door starts the flight instead of the plane's seating game.
  ASSERT_TRUE(run.Start(kFlightGameId, kFirstAirportSeconds,
                        [](engine::JsonValue& s) { s["managementMinigameEnabled"] = "false"; }));
  AppOptions& o = run.options;
  RunHooks& hooks = run.hooks;
  std::ostringstream& out = run.out;
  std::ostringstream& err = run.err;
  std::int64_t lowest = std::numeric_limits<std::int64_t>::max();
  hooks.stop = [&] {
    lowest = std::min<std::int64_t>(lowest, airport::AutoSaveManager::CollectedTicketAmount());
    const airport::InGameController* game = airport::InGameController::Instance();
    return game != nullptr && game->CurrentLevel.Get() != nullptr && game->CurrentZone != airport::AirportZone::Zone1;
  };
  ASSERT_EQ(RunApp(o, hooks), 0) << err.str();
  const std::string text = out.str();
  const std::string tail = text.substr(text.size() - std::min<std::size_t>(text.size(), 4000));

  std::smatch left;
  ASSERT_TRUE(std::regex_search(
      text, left, std::regex(R"(autoplay: left Zone1 after (\d+) s with (\d+) of (\d+) buildings opened)")))
      << tail;
  // The pad opens once more than the unlock share (70 % in the settings) of the airport is open.
  EXPECT_GT(std::stoi(left[2]) * 100, 70 * std::stoi(left[3]));
  std::smatch goals;
  ASSERT_TRUE(std::regex_search(text, goals, std::regex(R"(goals reached: [^;\n]*pilot (\d+)[^;\n]*flight (\d+))")))
      << tail;
  const int doors = std::stoi(goals[1]);
  const int flights = std::stoi(goals[2]);
  EXPECT_GT(flights, 0) << "full planes were flown";
  EXPECT_GE(doors, flights) << "each flight began on a pilot door";
  EXPECT_TRUE(std::regex_search(text, std::regex(R"(autoplay: \d+ s, [^\n]*, flights \d+, airport Zone1)")))
      << "the progress lines count the flights";
  EXPECT_GE(lowest, 0) << "the balance never went below zero";
  std::cout << "time for the first airport, every plane flown: " << left[1] << " s (" << flights << " flights)\n";
  RecordProperty("FirstAirportSeconds", left[1].str());
}

}  // namespace
}  // namespace airport_app
