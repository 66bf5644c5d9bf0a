// The saved player model on a real store: the whole schema as stored, restarts, and the
// properties that do more than read and write.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/playerdata/support/StoreFixture.h"
#include "foundation/startup/ApplicationManager.h"
#include "foundation/startup/ExitDateStore.h"
#include "playerdata/PlayerData.h"

namespace airport::test {
namespace {

const std::string kEmptyList = "{\"_list\":[]}";
const std::string kEmptyDict = "{\"_keys\":[],\"_values\":[]}";
constexpr engine::Ticks kEarliest = 0;
const engine::Ticks kDaily = *engine::DateTime::FromFields({2022, 1, 1, 1, 1, 1, 0});

engine::PreferenceValue Int(std::int32_t v) { return v; }
engine::PreferenceValue Float(float v) { return v; }
engine::PreferenceValue Bool(bool v) { return v; }
engine::PreferenceValue Ticks(engine::Ticks v) { return std::int64_t{v}; }
engine::PreferenceValue Text(const std::string& v) { return v; }

/// What a new installation stores, key by key, in the save format's order.
const std::vector<std::pair<std::string, engine::PreferenceValue>>& FirstStartEntries() {
  static const std::vector<std::pair<std::string, engine::PreferenceValue>> entries = {
      {"CollectedTicketAmount", Int(0)},
      {"CollectedBaggageAmount", Int(0)},
      {"PlayerLevel", Int(1)},
      {"FirstLevelCompleted", Bool(false)},
      {"Vibration", Bool(true)},
      {"LeaderboardLeagueTypeIndex", Int(-1)},
      {"LeaderboardPosition", Int(1)},
      {"Buildings", Text(kEmptyList)},
      {"TicketsSpentOnBuildings", Text(kEmptyDict)},
      {"ActivatedBuildings", Text(kEmptyDict)},
      {"LandingGateData", Text(kEmptyList)},
      {"ShuttleData", Text(kEmptyList)},
      {"HiredEmployeeData", Text(kEmptyList)},
      {"AirportMetadata", Text(kEmptyList)},
      {"AirportPassiveRewardData", Text(kEmptyList)},
      {"TutorialStep", Int(0)},
      {"IsTutorialTicketsCollected", Bool(false)},
      {"TicketBulks", Text(kEmptyDict)},
      {"TraversibleBitMask", Int(0)},
      {"UnlockableRegionData", Text(kEmptyList)},
      {"HapticEnabled", Bool(true)},
      {"IsPetAdopted", Bool(false)},
      {"PetCountDown", Float(0.0f)},
      {"PetRemainTime", Float(0.0f)},
      {"IsPetPopupShown", Bool(false)},
      {"BaggageCollectTutorialCompleted", Bool(false)},
      {"BaggageDropTutorialCompleted", Bool(false)},
      {"FirstFlightComplete", Bool(false)},
      {"IsProfitRewardedActivated", Bool(false)},
      {"NewHiredEmployeeData", Text(kEmptyList)},
      {"RemainProfitRewardedTimeBySecond", Float(0.0f)},
      {"ProfitTotalTimeBySecond", Float(0.0f)},
      {"DateOfExitGame", Ticks(kEarliest)},
      {"QuestClaimTutorialPlayed", Bool(false)},
      {"DailyCollectDateTime", Ticks(kDaily)},
      {"DailyRewardedLastCollectedDay", Int(1)},
      {"DailyRewardedWeekNumber", Int(1)},
      {"DailyRewardedDayDataList", Text(kEmptyDict)},
      {"MissionStep", Int(1)},
      {"MissionProgress", Int(0)},
      {"IsMissionInit", Bool(false)},
      {"MissionSystemEnabled", Bool(false)},
      {"CheckInWorkSpeedUpgradeLevel", Int(1)},
      {"CheckInWorkSpeedUpgradeValue", Float(0.0f)},
      {"SecurityWorkSpeedUpgradeLevel", Int(1)},
      {"TipBoxTicket", Int(0)},
      {"SecurityWorkSpeedUpgradeValue", Float(0.0f)},
      {"GateWorkSpeedUpgradeLevel", Int(1)},
      {"GateWorkSpeedUpgradeValue", Float(0.0f)},
      {"PilotWorkSpeedUpgradeLevel", Int(1)},
      {"PilotWorkSpeedUpgradeValue", Float(0.0f)},
      {"BurgerShopWorkSpeedUpgradeLevel", Int(1)},
      {"BurgerShopWorkSpeedUpgradeValue", Float(0.0f)},
      {"CoffeeShopWorkSpeedUpgradeLevel", Int(1)},
      {"CoffeeShopWorkSpeedUpgradeValue", Float(0.0f)},
      {"ShutterWorkSpeedUpgradeLevel", Int(1)},
      {"ShutterWorkSpeedUpgradeValue", Float(0.0f)},
      {"FreeShopWorkSpeedUpgradeLevel", Int(1)},
      {"FreeShopWorkSpeedUpgradeValue", Float(0.0f)},
      {"ClothingStoreWorkSpeedUpgradeLevel", Int(1)},
      {"ClothingStoreWorkSpeedUpgradeValue", Float(0.0f)},
      {"CheckInStaminaUpgradeLevel", Int(1)},
      {"CheckInStaminaUpgradeValue", Float(0.0f)},
      {"SecurityStaminaUpgradeLevel", Int(1)},
      {"SecurityStaminaUpgradeValue", Float(0.0f)},
      {"GateStaminaUpgradeLevel", Int(1)},
      {"GateStaminaUpgradeValue", Float(0.0f)},
      {"BurgerShopStaminaUpgradeLevel", Int(1)},
      {"BurgerShopStaminaUpgradeValue", Float(0.0f)},
      {"CoffeeShopStaminaUpgradeLevel", Int(1)},
      {"CoffeeShopStaminaUpgradeValue", Float(0.0f)},
      {"ShutterStaminaUpgradeLevel", Int(1)},
      {"ShutterStaminaUpgradeValue", Float(0.0f)},
      {"FreeShopStaminaUpgradeLevel", Int(1)},
      {"FreeShopStaminaUpgradeValue", Float(0.0f)},
      {"ClothingStoreStaminaUpgradeLevel", Int(1)},
      {"ClothingStoreStaminaUpgradeValue", Float(0.0f)},
      {"NumberOfPilot", Int(0)},
      {"NumberOfFreePilot", Int(0)},
      {"EmployeeManagerStationDict", Text(kEmptyDict)},
      {"EmployeeManagerStationStatus", Text(kEmptyDict)},
      {"NewAirPortList", Text(kEmptyDict)},
      {"LastOccupiedAirport", Int(0)},
      {"NextAirportAchieved", Text(kEmptyList)},
      {"GingerRemainedDuration", Float(0.0f)},
      {"ClaimedGinger", Bool(false)},
      {"TruckTutorialCompleted", Bool(false)},
      {"CateringUnlocked", Bool(false)},
      {"FirstCustomerShown", Bool(false)},
      {"VIPUnlocked", Bool(false)},
      {"FreeAutoPilotClaimed", Bool(false)},
      {"CollectedFreeShopItemAmount", Int(0)},
      {"StoresUnlocked", Bool(false)},
      {"PilotData", Text(kEmptyList)},
      {"AirportUpgradeData", Text(kEmptyList)},
      {"ZoneChangeEventTriggeredData", Text(kEmptyList)},
      {"RemainRagdollBusTimeBySecond", Float(0.0f)},
      {"BusTutorialCompleted", Bool(false)},
      {"RagdollPlaneTutorialCompleted", Bool(false)},
      {"CollectedRewardedTokenAmount", Int(0)},
      {"UnlockedColors", Text(kEmptyList)},
      {"UnlockedOutfits", Text(kEmptyList)},
      {"LastAppliedColorID", Int(1)},
      {"LastAppliedOutfitID", Int(1)},
      {"DailyFreeTicketCollected", Bool(false)},
      {"DailyFreeTicketCollectedDateTime", Ticks(kDaily)},
      {"PlayTimeRewardActiveKey", Int(1)},
      {"IsPlayTimeRewardInit", Bool(false)},
      {"PlayTimeRewardedPlaySeconds", Float(0.0f)},
      {"IsMusicMuted", Bool(false)},
      {"IsSFXMuted", Bool(false)},
      {"SoundInitialized", Bool(false)},
      {"PlayTimeRewardDict", Text(kEmptyDict)},
      {"DoubleRewardCounter", Int(0)},
      {"Day", Int(0)},
      {"FlightCount", Int(0)},
      {"PassengerCount", Int(0)},
  };
  return entries;
}

class PlayerDataTest : public StoreTest {
 protected:
  PlayerDataTest() { PlayerData::Reset(); }
  ~PlayerDataTest() override {
    PlayerStats::Reset();
    PlayerData::Reset();
  }
  void Start() { PlayerStats::Initialize(PlayerData::Stats()); }
  /// A new process on the same data directory, without a save pass at the end of this one.
  void RestartAndStart() {
    Restart();
    PlayerData::Reset();
    Start();
  }
  [[nodiscard]] static bool AnyDirty() {
    for (const auto& [key, stat] : PlayerData::Stats())
      if (stat->IsDirty()) return true;
    return false;
  }
  static PlayerData& data() { return PlayerData::Instance(); }
};

TEST_F(PlayerDataTest, AFreshStartStoresEveryDefaultOfTheSchemaInOrderAndNothingIsDirty) {
  Start();
  const auto& expected = FirstStartEntries();
  ASSERT_EQ(PlayerData::Stats().Count(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(PlayerData::Stats()[i].first, expected[i].first) << "position " << i;
    EXPECT_EQ(stored().Get(expected[i].first), expected[i].second) << expected[i].first;
  }
  EXPECT_EQ(stored().Keys().size(), expected.size());
  EXPECT_FALSE(AnyDirty());
  EXPECT_EQ(PlayerStats::GetMax<std::int32_t>(StatKeys::PlayerLevel), 2147483647);
  EXPECT_EQ(PlayerStats::GetMax<float>(StatKeys::PetCountDown), 3.4028235e38f);
  EXPECT_EQ(data().LeaderboardLeagueIndex(), -1);
  EXPECT_EQ(data().DailyRewardedCollectedDateTime().ticks, kDaily);
}

TEST_F(PlayerDataTest, AChangedIntAndAChangedListSurviveARestart) {
  Start();
  data().SetCollectedTicketAmount(1250);
  data().UnlockedColors()->Add(1);
  data().UnlockedColors()->Add(4);
  data().LandingGateData()->Add(LandingGateData{"Gate_A", 10, 4});
  data().ActivatedBuildings()->Set("CheckIn_1", true);
  data().SetDateOfExitGame(Date{kDaily + 5, DateKind::Local});
  sim().Pause();  // the pause pass

  RestartAndStart();
  EXPECT_EQ(data().GetCollectedTicketAmount(), 1250);
  ASSERT_EQ(data().UnlockedColors()->Count(), 2);
  EXPECT_EQ((*data().UnlockedColors())[1], 4);
  ASSERT_EQ(data().LandingGateData()->Count(), 1);
  EXPECT_EQ((*data().LandingGateData())[0], (LandingGateData{"Gate_A", 10, 4}));
  EXPECT_TRUE((*data().ActivatedBuildings())["CheckIn_1"]);
  EXPECT_EQ(data().DateOfExitGame().ticks, kDaily + 5);
  EXPECT_FALSE(AnyDirty());
}

TEST_F(PlayerDataTest, ChangesAfterTheLastPassOfAKilledRunAreLostAndTheRestStays) {
  Start();
  data().SetTutorialStep(3);
  sim().RunFor(15.1);  // a periodic pass
  data().SetTutorialStep(4);
  RestartAndStart();
  EXPECT_EQ(data().TutorialStep(), 3);
}

TEST_F(PlayerDataTest, PlayerLevelZeroStoresOne) {
  Start();
  data().SetPlayerLevel(5);
  data().SetPlayerLevel(0);
  EXPECT_EQ(data().PlayerLevel(), 1);
  ASSERT_TRUE(PlayerStats::SaveDirtyStats());
  EXPECT_EQ(stored().GetInt("PlayerLevel"), 1);
}

TEST_F(PlayerDataTest, TheTokenSetterRaisesWithTheValuePassedWhetherOrNotItChanged) {
  Start();
  std::vector<std::int32_t> raised;
  auto c = PlayerData::RewardedTokenAmountChanged.Add([&](std::int32_t v) { raised.push_back(v); });
  data().SetCollectedRewardedTokenAmount(0);
  EXPECT_FALSE(PlayerData::Stats().At(StatKeys::CollectedRewardedTokenAmount).IsDirty());
  data().SetCollectedRewardedTokenAmount(-5);
  EXPECT_EQ(data().GetCollectedRewardedTokenAmount(), 0);
  data().SetCollectedRewardedTokenAmount(12);
  EXPECT_EQ(raised, (std::vector<std::int32_t>{0, -5, 12}));
  c.Disconnect();
}

TEST_F(PlayerDataTest, TutorialTicketsCountAsCollectedOnceAnyBuildingIsBought) {
  Start();
  EXPECT_FALSE(data().IsTutorialTicketsCollected());
  data().ActivatedBuildings()->Set("Security_1", false);
  EXPECT_FALSE(data().IsTutorialTicketsCollected());
  data().ActivatedBuildings()->Set("Gate_1", true);
  EXPECT_TRUE(data().IsTutorialTicketsCollected());
  EXPECT_FALSE(PlayerStats::Get<bool>(StatKeys::IsTutorialTicketsCollected));
}

TEST_F(PlayerDataTest, PropertiesWriteTheirOwnKeys) {
  Start();
  data().SetBaggageCollectTutorialCompleted(true);
  EXPECT_FALSE(data().BaggageDropTutorialCompleted());
  data().SetLeaderboardLeagueIndex(2);
  data().SetDailyRewardedCollectedDateTime(Date{kDaily + 1});
  ASSERT_TRUE(PlayerStats::SaveDirtyStats());
  EXPECT_TRUE(stored().GetBool("BaggageCollectTutorialCompleted"));
  EXPECT_FALSE(stored().GetBool("BaggageDropTutorialCompleted", true));
  EXPECT_EQ(stored().GetInt("LeaderboardLeagueTypeIndex"), 2);
  EXPECT_EQ(stored().GetInt64("DailyCollectDateTime"), kDaily + 1);
}

TEST_F(PlayerDataTest, TheHudSubscribesToTheLoadedStatAfterInitialize) {
  Start();
  BaseStat* tickets = PlayerData::Stats().Find(StatKeys::CollectedTicketAmount);
  ASSERT_NE(tickets, nullptr);
  int changed = 0;
  auto c = tickets->Changed.Add([&] { ++changed; });
  data().SetCollectedTicketAmount(30);
  data().SetCollectedTicketAmount(30);
  EXPECT_EQ(changed, 1);
  EXPECT_TRUE(PlayerStats::HasStat("LeaderboardLeagueTypeIndex"));
  c.Disconnect();
}

TEST_F(PlayerDataTest, ADamagedListEntryLoadsEmptyAndStaysStoredUntilTheListChanges) {
  Start();
  data().UnlockedOutfits()->Add(2);
  data().SetCollectedTicketAmount(77);
  ASSERT_TRUE(PlayerStats::SaveDirtyStats());
  ASSERT_TRUE(stored().SetString("UnlockedOutfits", "{\"_list\":[2,"));

  RestartAndStart();
  EXPECT_EQ(data().UnlockedOutfits()->Count(), 0);
  EXPECT_EQ(data().GetCollectedTicketAmount(), 77);
  EXPECT_TRUE(sim().Logged(engine::LogType::Warning, "\"UnlockedOutfits\""));
  sim().Pause();
  EXPECT_EQ(stored().GetString("UnlockedOutfits"), "{\"_list\":[2,");
  data().UnlockedOutfits()->Add(1);
  sim().Pause();
  EXPECT_EQ(stored().GetString("UnlockedOutfits"), "{\"_list\":[1]}");
}

TEST_F(PlayerDataTest, TheUntouchedKeysKeepTheirDefaults) {
  Start();
  data().SetCollectedTicketAmount(1);
  sim().RunFor(16);
  sim().Quit();
  EXPECT_TRUE(stored().GetBool("Vibration", false));
  EXPECT_FALSE(stored().GetBool("MissionSystemEnabled", true));
  EXPECT_EQ(stored().GetFloat("GingerRemainedDuration", -1), 0.0f);
  EXPECT_FALSE(stored().GetBool("FreeAutoPilotClaimed", true));
}

TEST_F(PlayerDataTest, TheExitDateStampedAtQuitReachesTheStoreInTheSameRun) {
  Start();
  sim().Clock().SetUtcNow(kDaily + 100 * engine::DateTime::kTicksPerDay);
  sim().Clock().SetLocalOffset(2 * 3600 * engine::DateTime::kTicksPerSecond);
  sim()->CreateGameObject("Application").AddComponent<ApplicationManager>();
  sim().Step();
  ASSERT_NE(sim()->GetSystem<ExitDateStore>(), nullptr);
  EXPECT_TRUE(sim().Logged(engine::LogType::Info, "Exit Date: 01/01/0001 00:00:00"));
  const engine::Ticks local = sim()->Clock().LocalNow();
  sim().Quit();
  EXPECT_EQ(stored().GetInt64("DateOfExitGame"), local);

  RestartAndStart();
  EXPECT_EQ(data().DateOfExitGame().ticks, local);
  EXPECT_EQ(data().DateOfExitGame().kind, DateKind::Unspecified);
}

}  // namespace
}  // namespace airport::test
