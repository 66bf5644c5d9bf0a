// A new save played by the scripted thumb from airport to airport on the simulated clock, with the
// remote settings of the headless play-through handed out by a loopback server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <iterator>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "airport/game/AirportZone.h"
#include "airport/game/InGameController.h"
#include "app/airport/App.h"
#include "characters/tickets/AutoSaveManager.h"
#include "tests/support/autoplay/ServedAutoplay.h"

namespace airport_app {
namespace {

constexpr std::int64_t kGameId = 7;
// The airports played, in their order: the whole game.
constexpr airport::AirportZone kPlayed[] = {airport::AirportZone::Zone1, airport::AirportZone::Zone2,
                                            airport::AirportZone::Zone3, airport::AirportZone::Zone4};
// At most three simulated hours an airport (the scripted player needs one to two); the run stops
// once the last airport has been played a while.
constexpr double kGameSeconds = 3.0 * 3600 * std::size(kPlayed);
constexpr double kLastAirportSeconds = 600;

struct Airport {
  std::string name;
  long long arrivedAt = 0;
  int opened = -1;  ///< at departure; -1 while still in play
  int counted = 0;
};

TEST(PlayThroughTest, ANewSaveTravelsOnFromEachAirportItOpensAndNeverOwesTickets) {
  test::ServedAutoplay run;
  ASSERT_TRUE(run.Start(kGameId, kGameSeconds));
  AppOptions& o = run.options;
  RunHooks& hooks = run.hooks;
  std::ostringstream& out = run.out;
  std::ostringstream& err = run.err;
  // Between every two frames: the lowest balance seen, and the end once the last airport has
  // been played for a while.
  std::int64_t lowest = std::numeric_limits<std::int64_t>::max();
  double lastArrival = -1;
  hooks.stop = [&] {
    lowest = std::min<std::int64_t>(lowest, airport::AutoSaveManager::CollectedTicketAmount());
    const airport::InGameController* game = airport::InGameController::Instance();
    if (game == nullptr || game->CurrentLevel.Get() == nullptr || game->CurrentZone != std::end(kPlayed)[-1])
      return false;
    const double now = game->GetWorld().Time().time;
    if (lastArrival < 0) lastArrival = now;
    return now - lastArrival >= kLastAirportSeconds;
  };
  ASSERT_EQ(RunApp(o, hooks), 0) << err.str();
  const std::string text = out.str();

  std::vector<Airport> airports;
  const std::regex line(
      R"(autoplay: (playing (Zone\d) from (\d+) s|left (Zone\d) after \d+ s with (\d+) of (\d+) buildings opened))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    if (m[2].matched) {
      airports.push_back({m[2], std::stoll(m[3])});
    } else {
      ASSERT_FALSE(airports.empty());
      ASSERT_EQ(airports.back().name, m[4].str()) << "the airport left is the one in play";
      airports.back().opened = std::stoi(m[5]);
      airports.back().counted = std::stoi(m[6]);
    }
  }
  std::ostringstream played;
  for (const Airport& a : airports) played << " " << a.name << " from " << a.arrivedAt << " s;";
  ASSERT_EQ(airports.size(), std::size(kPlayed)) << played.str() << "\n"
                                                 << text.substr(text.size() - std::min<std::size_t>(text.size(), 4000));
  for (std::size_t i = 0; i < airports.size(); ++i) {
    SCOPED_TRACE(airports[i].name);
    EXPECT_EQ(airports[i].name, airport::ToString(kPlayed[i])) << "the airports in their order";
    if (i + 1 < airports.size()) {
      // The pad opens once more than the unlock share (70 % in the settings) of the airport is open.
      ASSERT_GT(airports[i].counted, 0);
      EXPECT_GT(airports[i].opened * 100, 70 * airports[i].counted)
          << airports[i].opened << " of " << airports[i].counted;
    }
  }
  // The last airport is played too: its first buildings open.
  const std::regex progress(std::string(R"(autoplay: \d+ s, balance -?\d+, buildings opened (\d+), [^\n]*, airport )") +
                            std::string(airport::ToString(std::end(kPlayed)[-1])));
  int lastOpened = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), progress); it != std::sregex_iterator(); ++it)
    lastOpened = std::stoi((*it)[1]);
  EXPECT_GT(lastOpened, 0) << "buildings opened in the last airport";
  EXPECT_GE(lowest, 0) << "the balance never went below zero";
  std::smatch summary;
  ASSERT_TRUE(std::regex_search(text, summary, std::regex(R"(autoplay summary: [^\n]*; airports: ([^;\n]*);)")))
      << text.substr(text.size() - std::min<std::size_t>(text.size(), 2000));
  // The round of a player: every kind of goal the game offered on the way was reached.
  std::smatch goals;
  ASSERT_TRUE(std::regex_search(
      text, goals,
      std::regex(
          R"(goals reached: buy (\d+), collect (\d+), serve (\d+), staff (\d+), carry (\d+), pilot (\d+), travel (\d+), wake (\d+), rewarded (\d+))")));
  const char* kinds[] = {"buy", "collect", "serve", "staff", "carry", "pilot"};
  for (std::size_t k = 0; k < std::size(kinds); ++k) EXPECT_GT(std::stoi(goals[k + 1]), 0) << kinds[k];
  EXPECT_EQ(std::stoul(goals[7]), std::size(kPlayed) - 1) << "one travel per airport left";
  EXPECT_GT(std::stoi(goals[8]), 0) << "staff asleep at their posts were woken";
  EXPECT_GT(std::stoi(goals[9]), 0) << "a profit boost was taken for a watched video";
  std::smatch games;
  ASSERT_TRUE(std::regex_search(text, games, std::regex(R"(goals reached: [^;\n]*shuttle (\d+), [^;\n]*\bbus (\d+))")));
  EXPECT_GT(std::stoi(games[1]), 0) << "full shuttles were driven";
  EXPECT_GT(std::stoi(games[2]), 0) << "the bus stop was bought and its games played";
  RecordProperty("AirportTimes", summary[1].str());
  std::cout << "time per airport: " << summary[1].str() << "\n";
}

}  // namespace
}  // namespace airport_app
