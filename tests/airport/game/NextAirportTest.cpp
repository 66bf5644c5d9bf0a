// The way on from the second and third airports: the left wing is the pad's building, and the pad
// flies the player to the next airport's level.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "airport/buildings/GateController.h"
#include "airport/game/InGameController.h"
#include "airport/travel/ZoneChangeTrigger.h"
#include "airport/wings/RegionController.h"
#include "characters/buyzones/BuildingContainer.h"
#include "characters/player/PlayerController.h"
#include "characters/tickets/AutoSaveManager.h"
#include "economy/records/BuildingInformation.h"
#include "playerdata/PlayerData.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/airport/game/GameRun.h"

namespace airport {
namespace {

using engine::LogType;
using test::LevelRun;

// Travels to a later airport, buys one ordinary building and then the left wing there, and follows
// the effect on the pad that leads onward. The pad must stay hidden through the first purchase,
// appear with the second, and carry a player placed on it to the next airport's level. Each
// parameter set names the airport, the two buildings and the expected destination, so one test
// body serves both airports. Money is granted before either purchase.
struct WayOn {
  const char* name;
  AirportZone airport;
  const char* leftWing;
  const char* otherBuilding;  ///< bought first: it does not open the way
  AirportZone next;
  const char* nextLevel;
};

class NextAirportTest : public ::testing::TestWithParam<WayOn> {
 protected:
  InGameController& Game() { return *InGameController::Instance(); }

  /// The game started in the first airport, new airports on once 1 % is open, then
  /// travel to `zone`.
  void StartIn(AirportZone zone) {
    // The fixture's own set-up starts nothing, so a test has to call this before it touches
    // Game(), Pad() or BuildingOf().
    run.emplace(install);
    run->Boot();
    ASSERT_TRUE(run->sim().RunUntil(
        [] { return InGameController::Instance() != nullptr && InGameController::Instance()->CurrentLevel; }, 5.0));
    // Stored before the offline initialisation, and both come before the zone change, so the
    // airport under test loads with the setting already in place.
    ASSERT_TRUE(GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey,
                                         R"({"newAirportsEnabled":true,"airportUnlockThreshold":1})"));
    QorGm::RemoteSettings().InitializeOffline();
    Game().ChangeZone(zone);
    // Reaching the zone is not enough on its own: the change must also have finished, or the level
    // could still be in the middle of its arrival.
    ASSERT_TRUE(run->sim().RunUntil([&] { return Game().CurrentZone == zone && !Game().IsChangingZone(); }, 5.0));
    run->sim().RunFor(1.0);
  }

  template <class T>
  T* BuildingOf(const std::string& id) {
    // The first record with the wanted id decides the result. If its object has no T, the search
    // does not go on to another record, so the caller's null check covers both an unknown id and a
    // wrong component type.
    for (BuildingInformation* info :
         Game().CurrentLevel->GetGameObject().GetComponentsInChildren<BuildingInformation>(true))
      if (info->Id() == id) return info->GetGameObject().GetComponent<T>();
    return nullptr;
  }

  ZoneChangeTrigger* Pad() {
    return Game().CurrentLevel->GetGameObject().GetComponentInChildren<ZoneChangeTrigger>(true);
  }

  test::TempFolder install;
  std::optional<LevelRun> run;
};

TEST_P(NextAirportTest, BuyingTheLeftWingRevealsThePadThatFliesThePlayerToTheNextAirport) {
  const WayOn& c = GetParam();
  StartIn(c.airport);
  ZoneChangeTrigger* pad = Pad();
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->Zone(), c.next);
  EXPECT_FALSE(pad->GetGameObject().ActiveInHierarchy()) << "closed at the start";

  AutoSaveManager::GainAndSave(1'000'000);
  auto* other = BuildingOf<BuildingContainer>(c.otherBuilding);
  ASSERT_NE(other, nullptr) << c.otherBuilding;
  ASSERT_TRUE(other->TryBuy());
  run->sim().RunFor(1.0);
  // With the threshold at 1 %, a single purchase is enough to pass it, so a pad that is still
  // hidden here shows that the wing is a separate condition.
  EXPECT_FALSE(pad->GetGameObject().ActiveInHierarchy()) << "above the threshold, but the left wing is closed";

  auto* wing = BuildingOf<RegionController>(c.leftWing);
  ASSERT_NE(wing, nullptr) << c.leftWing;
  // Without this check an empty gate list would let both gate loops pass without testing anything.
  ASSERT_FALSE(wing->_gates.empty());
  for (const auto& gate : wing->_gates)
    EXPECT_FALSE(gate && gate->GetGameObject().ActiveInHierarchy()) << "a closed wing's gates are hidden";
  ASSERT_TRUE(wing->GetGameObject().GetComponent<BuildingContainer>()->TryBuy());
  ASSERT_TRUE(run->sim().RunUntil([&] { return pad->GetGameObject().ActiveInHierarchy(); }, 2.0))
      << "the bought wing reveals the pad";
  // Stricter than the loop before the purchase, which tolerates an empty gate entry: here each
  // entry must refer to a gate, and that gate must be showing.
  for (const auto& gate : wing->_gates) {
    ASSERT_TRUE(gate);
    EXPECT_TRUE(gate->GetGameObject().ActiveInHierarchy()) << gate->GetGameObject().Name() << " shown with its wing";
  }

  PlayerController* player = Game().CurrentLevel->GetGameObject().GetComponentInChildren<PlayerController>(true);
  ASSERT_NE(player, nullptr);
  // The player is put straight onto the pad, so the test depends on the pad noticing someone
  // standing there and not on any walking.
  player->GetTransform().SetPosition(pad->GetTransform().Position());
  ASSERT_TRUE(run->sim().RunUntil([&] { return Game().CurrentZone == c.next && !Game().IsChangingZone(); }, 15.0))
      << "standing on the pad flies the player on";
  EXPECT_EQ(Game().CurrentLevel->GetGameObject().Name(), c.nextLevel);
  EXPECT_EQ(PlayerData::Instance().LastOccupiedAirport(), static_cast<int>(c.next));
  run->sim().RunFor(2.0);  // the next airport's first frames
  // Calling front() on the log list is sound because the message is evaluated only when the
  // expectation fails, and then the list has at least one entry.
  EXPECT_TRUE(run->sim().Logs(LogType::Error).empty()) << run->sim().Logs(LogType::Error).front();
}

// The two journeys join up: the first ends in Zone3, where the second begins. The name becomes
// part of the test's name, so it has to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Airports, NextAirportTest,
                         ::testing::Values(WayOn{"Second", AirportZone::Zone2, "a2.wing.l", "a2.checkin.1",
                                                 AirportZone::Zone3, "Level_Zone3"},
                                           WayOn{"Third", AirportZone::Zone3, "a3.wing.l", "a3.checkin.1",
                                                 AirportZone::Zone4, "Level_Zone4"}),
                         [](const ::testing::TestParamInfo<WayOn>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace airport
