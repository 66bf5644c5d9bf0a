// The services SDK hears the player data through what it declares itself: store, start event, level.
#include <gtest/gtest.h>

#include "playerdata/PlayerData.h"
#include "playerdata/ServicesLink.h"
#include "services/GameSignals.h"
#include "services/gm/GmPreferences.h"
#include "tests/playerdata/support/StoreFixture.h"

namespace airport {
namespace {

// Checks the three points where the services code meets the player data: preferences kept in the
// fixture's store, a start event raised by PlayerStats::Initialize, and a level answered through a
// link. Signals and player data are static, so both are reset before and after each test. The link
// is made inside the test that needs it and undone in the destructor, so it goes away even when an
// assertion ends the test early.
class ServicesLinkTest : public test::StoreTest {
 protected:
  ServicesLinkTest() {
    PlayerData::Reset();
    GameSignals::ResetStatics();
  }
  ~ServicesLinkTest() override {
    UnlinkServicesFromPlayerData();
    PlayerStats::Reset();
    PlayerData::Reset();
    GameSignals::ResetStatics();
  }
};

TEST_F(ServicesLinkTest, TheServicesPreferencesUseThePlainAreaOfTheStatisticsStore) {
  ASSERT_EQ(GmPreferences::Store(), store_.get());
  ASSERT_TRUE(GmPreferences::SetInt("gmSomeKey", 4));
  EXPECT_EQ(store_->Plain().GetInt("gmSomeKey", 0), 4);
  // The same key is absent from the statistics, so the two areas do not share their keys.
  EXPECT_FALSE(stored().HasKey("gmSomeKey"));
  PlayerStats::Reset();
  // Reset takes the store away from the services too: writes report false and reads return the
  // caller's fallback.
  EXPECT_EQ(GmPreferences::Plain(), nullptr);
  EXPECT_FALSE(GmPreferences::SetInt("gmSomeKey", 5));
  EXPECT_EQ(GmPreferences::GetInt("gmSomeKey", -1), -1);
}

TEST_F(ServicesLinkTest, TheServicesHearTheStatisticsStartUnderTheirOwnName) {
  int heard = 0;
  engine::ScopedConnection c = GameSignals::StatsInitialized.Add(engine::World::CurrentOwner(), [&] { ++heard; });
  PlayerStats::Initialize(PlayerData::Stats());
  EXPECT_EQ(heard, 1);
}

TEST_F(ServicesLinkTest, ThePlayersLevelIsAnsweredOnlyWhileLinked) {
  PlayerStats::Initialize(PlayerData::Stats());
  PlayerData::Instance().SetPlayerLevel(7);
  // Unlinked, the answer is 1 although the player's level is already 7.
  EXPECT_EQ(GameSignals::PlayerLevel(), 1);
  LinkServicesToPlayerData();
  EXPECT_EQ(GameSignals::PlayerLevel(), 7);
  PlayerData::Instance().SetPlayerLevel(9);
  EXPECT_EQ(GameSignals::PlayerLevel(), 9);
  UnlinkServicesFromPlayerData();
  EXPECT_EQ(GameSignals::PlayerLevel(), 1);
}

}  // namespace
}  // namespace airport
