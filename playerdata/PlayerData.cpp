// The save schema in declaration order, and the typed properties over the statistics store.
#include "playerdata/PlayerData.h"

#include <limits>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "foundation/startup/ExitDateStore.h"
#include "playerdata/LevelReachedReports.h"
#include "playerdata/stats/DictStat.h"
#include "playerdata/stats/ListStat.h"
#include "playerdata/stats/PlayerStats.h"
#include "playerdata/stats/ValueStats.h"

namespace airport {
namespace {

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr float kFloatMax = std::numeric_limits<float>::max();
/// 0001-01-01 00:00:00.
constexpr engine::Ticks kEarliestDate = engine::DateTime::kMinTicks;
/// 2022-01-01 01:01:01, the "never collected" date of the daily rewards.
constexpr engine::Ticks kDailyDefaultDate = 637'765'956'610'000'000;

/// Every key with its kind, bounds and default. Int stats have the upper bound 2147483647 and
/// start at their lower bound; float stats have the bounds 0 and the largest float and start at 0;
/// lists and dictionaries start empty. The order is the save format's: never reorder, only append.
void DeclareSchema(StatDictionary& stats) {
  stats.Add(std::string(StatKeys::CollectedTicketAmount), std::make_shared<IntStat>(0, kIntMax));
  stats.Add(std::string(StatKeys::CollectedBaggageAmount), std::make_shared<IntStat>(0, kIntMax));
  stats.Add(std::string(StatKeys::PlayerLevel), std::make_shared<IntStat>(1, kIntMax));
  stats.Add(std::string(StatKeys::FirstLevelCompleted), std::make_shared<BoolStat>(false));
  stats.Add(std::string(StatKeys::Vibration), std::make_shared<BoolStat>(true));
  stats.Add(std::string(StatKeys::LeaderboardLeagueTypeIndex), std::make_shared<IntStat>(-1, kIntMax));
  stats.Add(std::string(StatKeys::LeaderboardPosition), std::make_shared<IntStat>(1, kIntMax));
  stats.Add(std::string(StatKeys::Buildings), std::make_shared<ListStat<::airport::BuildingData>>(""));
  stats.Add(std::string(StatKeys::TicketsSpentOnBuildings), std::make_shared<DictStat<std::string, std::int32_t>>(""));
  stats.Add(std::string(StatKeys::ActivatedBuildings), std::make_shared<DictStat<std::string, bool>>(""));
  stats.Add(std::string(StatKeys::LandingGateData), std::make_shared<ListStat<::airport::LandingGateData>>(""));
  stats.Add(std::string(StatKeys::ShuttleData), std::make_shared<ListStat<::airport::ShuttleData>>(""));
  stats.Add(std::string(StatKeys::HiredEmployeeData), std::make_shared<ListStat<::airport::EmployeeData>>(""));
  stats.Add(std::string(StatKeys::AirportMetadata), std::make_shared<ListStat<::airport::AirportMetadata>>(""));
  stats.Add(std::string(StatKeys::AirportPassiveRewardData),
            std::make_shared<ListStat<::airport::AirportPassiveRewardData>>(""));
  stats.Add(std::string(StatKeys::TutorialStep), std::make_shared<IntStat>(0, kIntMax));
  stats.Add(std::string(StatKeys::IsTutorialTicketsCollected), std::make_shared<BoolStat>(false));
  stats.Add(std::string(StatKeys::TicketBulks), std::make_shared<DictStat<std::string, std::int32_t>>(""));
  stats.Add(std::string(StatKeys::TraversibleBitMask), std::make_shared<IntStat>(0, kIntMax));
  stats.Add(std::string(StatKeys::UnlockableRegionData), std::make_shared<ListStat<::airport::UnlockableRegion>>(""));
  stats.Add(std::string(StatKeys::HapticEnabled), std::make_shared<BoolStat>(true));
  stats.Add(std::string(StatKeys::IsPetAdopted), std::make_shared<BoolStat>(false));
  stats.Add(std::string(StatKeys::PetCountDown), std::make_shared<FloatStat>(0.0f, kFloatMax));
  stats.Add(std::string(StatKeys::PetRemainTime), std::make_shared<FloatStat>(0.0f, kFloatMax));
  stats.Add(std::string(StatKeys::IsPetPopupShown), std::make_shared<BoolStat>(false));
  stats.Add(std::string(StatKeys::BaggageCollectTutorialCompleted), std::make_shared<BoolStat>(false));
  stats.Add(std::string(StatKeys::BaggageDropTutorialCompleted), std::make_shared<BoolStat>(false));
  stats.Add(std::string(StatKeys::FirstFlightComplete), std::make_shared<BoolStat>(false));
  stats.Add(std::string(StatKeys::IsProfitRewardedActivated), std::make_shared<BoolStat>(false));
  stats.Add(std::string(StatKeys::NewHiredEmployeeData), std::make_shared<ListStat<::airport::NewEmployeeData>>(""));
  stats.Add(std::string(StatKeys::RemainProfitRewardedTimeBySecond), std::make_shared<FloatStat>(0.0f, kFloatMax));
  stats.Add(std::string(StatKeys::ProfitTotalTimeBySecond), std::make_shared<FloatStat>(0.0f, kFloatMax));
  stats.Add(std::string(StatKeys::DateOfExitGame), std::make_shared<DateStat>(kEarliestDate));
  stats.Add(std::string(StatKeys::QuestClaimTutorialPlayed), std::make_shared<BoolStat>(false));
  stats.Add(std::string(StatKeys::DailyCollectDateTime), std::make_shared<DateStat>(kDailyDefaultDate));
  stats.Add(std::string(StatKeys::DailyRewardedLastCollectedDay), std::make_shared<IntStat>(1, kIntMax));
  stats.Add(std::string(StatKeys::DailyRewardedWeekNumber), std::make_shared<IntStat>(1, kIntMax));
  stats.Add(std::string(StatKeys::DailyRewardedDayDataList), std::make_shared<DictStat<std::int32_t, float>>(""));
  stats.Add(std::string(StatKeys::MissionStep), std::make_shared<IntStat>(1, kIntMax));
  stats.Add(std::string(StatKeys::MissionProgress), std::make_shared<IntStat>(0, kIntMax));
  stats.Add(std::string(StatKeys::IsMissionInit), std::make_shared<BoolStat>(false));
  stats.Add(std::string(StatKeys::MissionSystemEnabled), std::make_shared<BoolStat>(false));
  stats.Add(std::string(StatKeys::CheckInWorkSpeedUpgradeLevel), std::make_shared<IntStat>(1, kIntMax));
  stats.Add(std::string(StatKeys::CheckInWorkSpeedUpgradeValue), std::make_shared<FloatStat>(0.0f, kFloatMax));
  stats.Add(std::string(StatKeys::SecurityWorkSpeedUpgradeLevel), std::make_shared<IntStat>(1, kIntMax));
  stats.Add(std::string(StatKeys::TipBoxTicket), std::make_shared<IntStat>(0, kIntMax));
  stats.Add(std::string(StatKeys::SecurityWorkSpeedUpgradeValue), std::make_shared<FloatStat>(0.0f, kFloatMax));
  stats.Add(std::string(StatKeys::GateWorkSpeedUpgradeLevel), std::make_shared<IntStat>(1, kIntMax));
  stats.Add(std::string(StatKeys::GateWorkSpeedUpgradeValue), std::make_shared<FloatStat>(0.0f, kFloatMax));
  stats.Add(std::string(StatKeys::PilotWorkSpeedUpgradeLevel), std::make_shared<IntStat>(1, kIntMax));
  stats.Add(std::string(StatKeys::PilotWorkSpeedUpgradeValue), std::make_shared<FloatStat>(0.0f, kFloatMax));
  stats.Add(std::string(StatKeys::BurgerShopWorkSpeedUpgradeLevel), std::make_shared<IntStat>(1, kIntMax));
  stats.Add(std::string(StatKeys::BurgerShopWorkSpeedUpgradeValue), std::make_shared<FloatStat>(0.0f, kFloatMax));
  stats.Add(std::string(StatKeys::CoffeeShopWorkSpeedUpgradeLevel), std::make_shared<IntStat>(1, kIntMax));
  stats.Add(std::string(StatKeys::CoffeeShopWorkSpeedUpgradeValue), std::make_shared<FloatStat>(0.0f, kFloatMax));
  stats.Add(std::string(StatKeys::ShutterWorkSpeedUpgradeLevel), std::make_shared<IntStat>(1, kIntMax));
  stats.Add(std::string(StatKeys::ShutterWorkSpeedUpgradeValue), std::make_shared<FloatStat>(0.0f, kFloatMax));
  stats.Add(std::string(StatKeys::FreeShopWorkSpeedUpgradeLevel), std::make_shared<IntStat>(1, kIntMax));
  stats.Add(std::string(StatKeys::FreeShopWorkSpeedUpgradeValue), std::make_shared<FloatStat>(0.0f, kFloatMax));
  stats.Add(std::string(StatKeys::ClothingStoreWorkSpeedUpgradeLevel), std::make_shared<IntStat>(1, kIntMax));
  stats.Add(std::string(StatKeys::ClothingStoreWorkSpeedUpgradeValue), std::make_shared<FloatStat>(0.0f, kFloatMax));
  stats.Add(std::string(StatKeys::CheckInStaminaUpgradeLevel), std::make_shared<IntStat>(1, kIntMax));
  stats.Add(std::string(StatKeys::CheckInStaminaUpgradeValue), std::make_shared<FloatStat>(0.0f, kFloatMax));
  stats.Add(std::string(StatKeys::SecurityStaminaUpgradeLevel), std::make_shared<IntStat>(1, kIntMax));
  stats.Add(std::string(StatKeys::SecurityStaminaUpgradeValue), std::make_shared<FloatStat>(0.0f, kFloatMax));
  stats.Add(std::string(StatKeys::GateStaminaUpgradeLevel), std::make_shared<IntStat>(1, kIntMax));
  stats.Add(std::string(StatKeys::GateStaminaUpgradeValue), std::make_shared<FloatStat>(0.0f, kFloatMax));
  stats.Add(std::string(StatKeys::BurgerShopStaminaUpgradeLevel), std::make_shared<IntStat>(1, kIntMax));
  stats.Add(std::string(StatKeys::BurgerShopStaminaUpgradeValue), std::make_shared<FloatStat>(0.0f, kFloatMax));
  stats.Add(std::string(StatKeys::CoffeeShopStaminaUpgradeLevel), std::make_shared<IntStat>(1, kIntMax));
  stats.Add(std::string(StatKeys::CoffeeShopStaminaUpgradeValue), std::make_shared<FloatStat>(0.0f, kFloatMax));
  stats.Add(std::string(StatKeys::ShutterStaminaUpgradeLevel), std::make_shared<IntStat>(1, kIntMax));
  stats.Add(std::string(StatKeys::ShutterStaminaUpgradeValue), std::make_shared<FloatStat>(0.0f, kFloatMax));
  stats.Add(std::string(StatKeys::FreeShopStaminaUpgradeLevel), std::make_shared<IntStat>(1, kIntMax));
  stats.Add(std::string(StatKeys::FreeShopStaminaUpgradeValue), std::make_shared<FloatStat>(0.0f, kFloatMax));
  stats.Add(std::string(StatKeys::ClothingStoreStaminaUpgradeLevel), std::make_shared<IntStat>(1, kIntMax));
  stats.Add(std::string(StatKeys::ClothingStoreStaminaUpgradeValue), std::make_shared<FloatStat>(0.0f, kFloatMax));
  stats.Add(std::string(StatKeys::NumberOfPilot), std::make_shared<IntStat>(0, kIntMax));
  stats.Add(std::string(StatKeys::NumberOfFreePilot), std::make_shared<IntStat>(0, kIntMax));
  stats.Add(std::string(StatKeys::EmployeeManagerStationDict), std::make_shared<DictStat<std::string, float>>(""));
  stats.Add(std::string(StatKeys::EmployeeManagerStationStatus), std::make_shared<DictStat<std::string, bool>>(""));
  stats.Add(std::string(StatKeys::NewAirPortList), std::make_shared<DictStat<std::string, std::int32_t>>(""));
  stats.Add(std::string(StatKeys::LastOccupiedAirport), std::make_shared<IntStat>(0, kIntMax));
  stats.Add(std::string(StatKeys::NextAirportAchieved),
            std::make_shared<ListStat<::airport::NextAirportAchievedData>>(""));
  stats.Add(std::string(StatKeys::GingerRemainedDuration), std::make_shared<FloatStat>(0.0f, kFloatMax));
  stats.Add(std::string(StatKeys::ClaimedGinger), std::make_shared<BoolStat>(false));
  stats.Add(std::string(StatKeys::TruckTutorialCompleted), std::make_shared<BoolStat>(false));
  stats.Add(std::string(StatKeys::CateringUnlocked), std::make_shared<BoolStat>(false));
  stats.Add(std::string(StatKeys::FirstCustomerShown), std::make_shared<BoolStat>(false));
  stats.Add(std::string(StatKeys::VIPUnlocked), std::make_shared<BoolStat>(false));
  stats.Add(std::string(StatKeys::FreeAutoPilotClaimed), std::make_shared<BoolStat>(false));
  stats.Add(std::string(StatKeys::CollectedFreeShopItemAmount), std::make_shared<IntStat>(0, kIntMax));
  stats.Add(std::string(StatKeys::StoresUnlocked), std::make_shared<BoolStat>(false));
  stats.Add(std::string(StatKeys::PilotData), std::make_shared<ListStat<::airport::PilotData>>(""));
  stats.Add(std::string(StatKeys::AirportUpgradeData), std::make_shared<ListStat<::airport::AirportUpgradeData>>(""));
  stats.Add(std::string(StatKeys::ZoneChangeEventTriggeredData), std::make_shared<ListStat<std::string>>(""));
  stats.Add(std::string(StatKeys::RemainRagdollBusTimeBySecond), std::make_shared<FloatStat>(0.0f, kFloatMax));
  stats.Add(std::string(StatKeys::BusTutorialCompleted), std::make_shared<BoolStat>(false));
  stats.Add(std::string(StatKeys::RagdollPlaneTutorialCompleted), std::make_shared<BoolStat>(false));
  stats.Add(std::string(StatKeys::CollectedRewardedTokenAmount), std::make_shared<IntStat>(0, kIntMax));
  stats.Add(std::string(StatKeys::UnlockedColors), std::make_shared<ListStat<std::int32_t>>(""));
  stats.Add(std::string(StatKeys::UnlockedOutfits), std::make_shared<ListStat<std::int32_t>>(""));
  stats.Add(std::string(StatKeys::LastAppliedColorID), std::make_shared<IntStat>(1, kIntMax));
  stats.Add(std::string(StatKeys::LastAppliedOutfitID), std::make_shared<IntStat>(1, kIntMax));
  stats.Add(std::string(StatKeys::DailyFreeTicketCollected), std::make_shared<BoolStat>(false));
  stats.Add(std::string(StatKeys::DailyFreeTicketCollectedDateTime), std::make_shared<DateStat>(kDailyDefaultDate));
  stats.Add(std::string(StatKeys::PlayTimeRewardActiveKey), std::make_shared<IntStat>(1, kIntMax));
  stats.Add(std::string(StatKeys::IsPlayTimeRewardInit), std::make_shared<BoolStat>(false));
  stats.Add(std::string(StatKeys::PlayTimeRewardedPlaySeconds), std::make_shared<FloatStat>(0.0f, kFloatMax));
  stats.Add(std::string(StatKeys::IsMusicMuted), std::make_shared<BoolStat>(false));
  stats.Add(std::string(StatKeys::IsSFXMuted), std::make_shared<BoolStat>(false));
  stats.Add(std::string(StatKeys::SoundInitialized), std::make_shared<BoolStat>(false));
  stats.Add(std::string(StatKeys::PlayTimeRewardDict),
            std::make_shared<DictStat<std::int32_t, std::shared_ptr<::airport::PlayTimeRewardData>>>(""));
  stats.Add(std::string(StatKeys::DoubleRewardCounter), std::make_shared<IntStat>(0, kIntMax));
  stats.Add(std::string(StatKeys::Day), std::make_shared<IntStat>(0, kIntMax));
  stats.Add(std::string(StatKeys::FlightCount), std::make_shared<IntStat>(0, kIntMax));
  stats.Add(std::string(StatKeys::PassengerCount), std::make_shared<IntStat>(0, kIntMax));
}

}  // namespace

namespace {

/// Lets the application's start-up component read and stamp the exit date in the running world,
/// once the store holds this schema.
void BindExitDate() {
  if (!PlayerStats::HasStat(StatKeys::DateOfExitGame)) return;
  engine::World* world = engine::World::Current();
  if (world == nullptr) return;
  ExitDateStore* store = world->GetSystem<ExitDateStore>();
  if (store == nullptr) store = &world->AddSystem<ExitDateStore>();
  store->read = [] {
    return PlayerStats::HasStat(StatKeys::DateOfExitGame) ? PlayerData::Instance().DateOfExitGame().ticks
                                                          : engine::DateTime::kMinTicks;
  };
  store->write = [](engine::Ticks localNow) {
    if (!PlayerStats::HasStat(StatKeys::DateOfExitGame)) {
      engine::Debug::LogWarning("PlayerData: the exit date is not kept: the statistics store is not initialised");
      return;
    }
    PlayerData::Instance().SetDateOfExitGame(Date{localNow, DateKind::Local});
  };
}

}  // namespace

struct PlayerDataState {
  PlayerDataState() {
    DeclareSchema(stats);
    storeReady = PlayerStats::PlayerStatsInitialized.Add(&BindExitDate);
  }
  StatDictionary stats;
  StatDictionary tmpStats;
  PlayerData instance;
  engine::ScopedConnection storeReady;
};

namespace {
std::unique_ptr<PlayerDataState>& State() {
  static std::unique_ptr<PlayerDataState> state;
  if (!state) state = std::make_unique<PlayerDataState>();
  return state;
}
}  // namespace

PlayerData& PlayerData::Instance() { return State()->instance; }
StatDictionary& PlayerData::Stats() { return State()->stats; }
StatDictionary& PlayerData::TmpStats() { return State()->tmpStats; }

void PlayerData::Reset() {
  State() = std::make_unique<PlayerDataState>();
  RewardedTokenAmountChanged.Clear();
}

void PlayerData::SetCollectedRewardedTokenAmount(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::CollectedRewardedTokenAmount, value);
  RewardedTokenAmountChanged.Raise(value);
}

bool PlayerData::IsTutorialTicketsCollected() const {
  for (const auto& [building, bought] : *ActivatedBuildings()) {
    if (bought) return true;
  }
  return PlayerStats::Get<bool>(StatKeys::IsTutorialTicketsCollected);
}

std::int32_t PlayerData::CollectedTicketAmount() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::CollectedTicketAmount);
}
void PlayerData::SetCollectedTicketAmount(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::CollectedTicketAmount, value);
}
std::int32_t PlayerData::CollectedBaggageAmount() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::CollectedBaggageAmount);
}
void PlayerData::SetCollectedBaggageAmount(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::CollectedBaggageAmount, value);
}
std::int32_t PlayerData::PlayerLevel() const { return PlayerStats::Get<std::int32_t>(StatKeys::PlayerLevel); }
void PlayerData::SetPlayerLevel(std::int32_t value) {
  LevelReachedReports::BeforePlayerLevelWrite(PlayerLevel());
  PlayerStats::Set<std::int32_t>(StatKeys::PlayerLevel, value);
  LevelReachedReports::AfterPlayerLevelWrite(value);
}
bool PlayerData::FirstLevelCompleted() const { return PlayerStats::Get<bool>(StatKeys::FirstLevelCompleted); }
void PlayerData::SetFirstLevelCompleted(bool value) { PlayerStats::Set<bool>(StatKeys::FirstLevelCompleted, value); }
bool PlayerData::Vibration() const { return PlayerStats::Get<bool>(StatKeys::Vibration); }
void PlayerData::SetVibration(bool value) { PlayerStats::Set<bool>(StatKeys::Vibration, value); }
std::int32_t PlayerData::LeaderboardLeagueIndex() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::LeaderboardLeagueTypeIndex);
}
void PlayerData::SetLeaderboardLeagueIndex(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::LeaderboardLeagueTypeIndex, value);
}
std::int32_t PlayerData::LeaderboardPosition() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::LeaderboardPosition);
}
void PlayerData::SetLeaderboardPosition(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::LeaderboardPosition, value);
}
std::shared_ptr<ObservableList<::airport::BuildingData>> PlayerData::Buildings() const {
  return PlayerStats::Get<std::shared_ptr<ObservableList<::airport::BuildingData>>>(StatKeys::Buildings);
}
std::shared_ptr<ObservableDict<std::string, std::int32_t>> PlayerData::TicketsSpentOnBuildings() const {
  return PlayerStats::Get<std::shared_ptr<ObservableDict<std::string, std::int32_t>>>(
      StatKeys::TicketsSpentOnBuildings);
}
std::shared_ptr<ObservableDict<std::string, bool>> PlayerData::ActivatedBuildings() const {
  return PlayerStats::Get<std::shared_ptr<ObservableDict<std::string, bool>>>(StatKeys::ActivatedBuildings);
}
std::shared_ptr<ObservableList<::airport::LandingGateData>> PlayerData::LandingGateData() const {
  return PlayerStats::Get<std::shared_ptr<ObservableList<::airport::LandingGateData>>>(StatKeys::LandingGateData);
}
std::shared_ptr<ObservableList<::airport::ShuttleData>> PlayerData::ShuttleData() const {
  return PlayerStats::Get<std::shared_ptr<ObservableList<::airport::ShuttleData>>>(StatKeys::ShuttleData);
}
std::shared_ptr<ObservableList<::airport::EmployeeData>> PlayerData::HiredEmployeeData() const {
  return PlayerStats::Get<std::shared_ptr<ObservableList<::airport::EmployeeData>>>(StatKeys::HiredEmployeeData);
}
std::shared_ptr<ObservableList<::airport::AirportMetadata>> PlayerData::AirportMetadata() const {
  return PlayerStats::Get<std::shared_ptr<ObservableList<::airport::AirportMetadata>>>(StatKeys::AirportMetadata);
}
std::shared_ptr<ObservableList<::airport::AirportPassiveRewardData>> PlayerData::AirportPassiveRewardData() const {
  return PlayerStats::Get<std::shared_ptr<ObservableList<::airport::AirportPassiveRewardData>>>(
      StatKeys::AirportPassiveRewardData);
}
std::int32_t PlayerData::TutorialStep() const { return PlayerStats::Get<std::int32_t>(StatKeys::TutorialStep); }
void PlayerData::SetTutorialStep(std::int32_t value) { PlayerStats::Set<std::int32_t>(StatKeys::TutorialStep, value); }
void PlayerData::SetIsTutorialTicketsCollected(bool value) {
  PlayerStats::Set<bool>(StatKeys::IsTutorialTicketsCollected, value);
}
std::shared_ptr<ObservableDict<std::string, std::int32_t>> PlayerData::TicketBulks() const {
  return PlayerStats::Get<std::shared_ptr<ObservableDict<std::string, std::int32_t>>>(StatKeys::TicketBulks);
}
std::int32_t PlayerData::TraversibleBitMask() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::TraversibleBitMask);
}
void PlayerData::SetTraversibleBitMask(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::TraversibleBitMask, value);
}
std::shared_ptr<ObservableList<::airport::UnlockableRegion>> PlayerData::UnlockableRegionData() const {
  return PlayerStats::Get<std::shared_ptr<ObservableList<::airport::UnlockableRegion>>>(StatKeys::UnlockableRegionData);
}
bool PlayerData::HapticEnabled() const { return PlayerStats::Get<bool>(StatKeys::HapticEnabled); }
void PlayerData::SetHapticEnabled(bool value) { PlayerStats::Set<bool>(StatKeys::HapticEnabled, value); }
bool PlayerData::IsPetAdopted() const { return PlayerStats::Get<bool>(StatKeys::IsPetAdopted); }
void PlayerData::SetIsPetAdopted(bool value) { PlayerStats::Set<bool>(StatKeys::IsPetAdopted, value); }
float PlayerData::PetCountDown() const { return PlayerStats::Get<float>(StatKeys::PetCountDown); }
void PlayerData::SetPetCountDown(float value) { PlayerStats::Set<float>(StatKeys::PetCountDown, value); }
float PlayerData::PetRemainTime() const { return PlayerStats::Get<float>(StatKeys::PetRemainTime); }
void PlayerData::SetPetRemainTime(float value) { PlayerStats::Set<float>(StatKeys::PetRemainTime, value); }
bool PlayerData::IsPetPopupShown() const { return PlayerStats::Get<bool>(StatKeys::IsPetPopupShown); }
void PlayerData::SetIsPetPopupShown(bool value) { PlayerStats::Set<bool>(StatKeys::IsPetPopupShown, value); }
bool PlayerData::BaggageCollectTutorialCompleted() const {
  return PlayerStats::Get<bool>(StatKeys::BaggageCollectTutorialCompleted);
}
void PlayerData::SetBaggageCollectTutorialCompleted(bool value) {
  PlayerStats::Set<bool>(StatKeys::BaggageCollectTutorialCompleted, value);
}
bool PlayerData::BaggageDropTutorialCompleted() const {
  return PlayerStats::Get<bool>(StatKeys::BaggageDropTutorialCompleted);
}
void PlayerData::SetBaggageDropTutorialCompleted(bool value) {
  PlayerStats::Set<bool>(StatKeys::BaggageDropTutorialCompleted, value);
}
bool PlayerData::FirstFlightComplete() const { return PlayerStats::Get<bool>(StatKeys::FirstFlightComplete); }
void PlayerData::SetFirstFlightComplete(bool value) { PlayerStats::Set<bool>(StatKeys::FirstFlightComplete, value); }
bool PlayerData::IsProfitRewardedActivated() const {
  return PlayerStats::Get<bool>(StatKeys::IsProfitRewardedActivated);
}
void PlayerData::SetIsProfitRewardedActivated(bool value) {
  PlayerStats::Set<bool>(StatKeys::IsProfitRewardedActivated, value);
}
std::shared_ptr<ObservableList<::airport::NewEmployeeData>> PlayerData::NewHiredEmployeeData() const {
  return PlayerStats::Get<std::shared_ptr<ObservableList<::airport::NewEmployeeData>>>(StatKeys::NewHiredEmployeeData);
}
float PlayerData::RemainProfitRewardedTimeBySecond() const {
  return PlayerStats::Get<float>(StatKeys::RemainProfitRewardedTimeBySecond);
}
void PlayerData::SetRemainProfitRewardedTimeBySecond(float value) {
  PlayerStats::Set<float>(StatKeys::RemainProfitRewardedTimeBySecond, value);
}
float PlayerData::ProfitTotalTimeBySecond() const { return PlayerStats::Get<float>(StatKeys::ProfitTotalTimeBySecond); }
void PlayerData::SetProfitTotalTimeBySecond(float value) {
  PlayerStats::Set<float>(StatKeys::ProfitTotalTimeBySecond, value);
}
Date PlayerData::DateOfExitGame() const { return PlayerStats::Get<Date>(StatKeys::DateOfExitGame); }
void PlayerData::SetDateOfExitGame(Date value) { PlayerStats::Set<Date>(StatKeys::DateOfExitGame, value); }
bool PlayerData::QuestClaimTutorialPlayed() const { return PlayerStats::Get<bool>(StatKeys::QuestClaimTutorialPlayed); }
void PlayerData::SetQuestClaimTutorialPlayed(bool value) {
  PlayerStats::Set<bool>(StatKeys::QuestClaimTutorialPlayed, value);
}
Date PlayerData::DailyRewardedCollectedDateTime() const {
  return PlayerStats::Get<Date>(StatKeys::DailyCollectDateTime);
}
void PlayerData::SetDailyRewardedCollectedDateTime(Date value) {
  PlayerStats::Set<Date>(StatKeys::DailyCollectDateTime, value);
}
std::int32_t PlayerData::DailyRewardedLastCollectedDay() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::DailyRewardedLastCollectedDay);
}
void PlayerData::SetDailyRewardedLastCollectedDay(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::DailyRewardedLastCollectedDay, value);
}
std::int32_t PlayerData::DailyRewardedWeekNumber() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::DailyRewardedWeekNumber);
}
void PlayerData::SetDailyRewardedWeekNumber(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::DailyRewardedWeekNumber, value);
}
std::shared_ptr<ObservableDict<std::int32_t, float>> PlayerData::DailyRewardedDayDataList() const {
  return PlayerStats::Get<std::shared_ptr<ObservableDict<std::int32_t, float>>>(StatKeys::DailyRewardedDayDataList);
}
std::int32_t PlayerData::MissionStep() const { return PlayerStats::Get<std::int32_t>(StatKeys::MissionStep); }
void PlayerData::SetMissionStep(std::int32_t value) { PlayerStats::Set<std::int32_t>(StatKeys::MissionStep, value); }
std::int32_t PlayerData::MissionProgress() const { return PlayerStats::Get<std::int32_t>(StatKeys::MissionProgress); }
void PlayerData::SetMissionProgress(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::MissionProgress, value);
}
bool PlayerData::IsMissionInit() const { return PlayerStats::Get<bool>(StatKeys::IsMissionInit); }
void PlayerData::SetIsMissionInit(bool value) { PlayerStats::Set<bool>(StatKeys::IsMissionInit, value); }
bool PlayerData::MissionSystemEnabled() const { return PlayerStats::Get<bool>(StatKeys::MissionSystemEnabled); }
void PlayerData::SetMissionSystemEnabled(bool value) { PlayerStats::Set<bool>(StatKeys::MissionSystemEnabled, value); }
std::int32_t PlayerData::CheckInWorkSpeedUpgradeLevel() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::CheckInWorkSpeedUpgradeLevel);
}
void PlayerData::SetCheckInWorkSpeedUpgradeLevel(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::CheckInWorkSpeedUpgradeLevel, value);
}
float PlayerData::CheckInWorkSpeedUpgradeValue() const {
  return PlayerStats::Get<float>(StatKeys::CheckInWorkSpeedUpgradeValue);
}
void PlayerData::SetCheckInWorkSpeedUpgradeValue(float value) {
  PlayerStats::Set<float>(StatKeys::CheckInWorkSpeedUpgradeValue, value);
}
std::int32_t PlayerData::SecurityWorkSpeedUpgradeLevel() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::SecurityWorkSpeedUpgradeLevel);
}
void PlayerData::SetSecurityWorkSpeedUpgradeLevel(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::SecurityWorkSpeedUpgradeLevel, value);
}
std::int32_t PlayerData::TipBoxTicket() const { return PlayerStats::Get<std::int32_t>(StatKeys::TipBoxTicket); }
void PlayerData::SetTipBoxTicket(std::int32_t value) { PlayerStats::Set<std::int32_t>(StatKeys::TipBoxTicket, value); }
float PlayerData::SecurityWorkSpeedUpgradeValue() const {
  return PlayerStats::Get<float>(StatKeys::SecurityWorkSpeedUpgradeValue);
}
void PlayerData::SetSecurityWorkSpeedUpgradeValue(float value) {
  PlayerStats::Set<float>(StatKeys::SecurityWorkSpeedUpgradeValue, value);
}
std::int32_t PlayerData::GateWorkSpeedUpgradeLevel() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::GateWorkSpeedUpgradeLevel);
}
void PlayerData::SetGateWorkSpeedUpgradeLevel(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::GateWorkSpeedUpgradeLevel, value);
}
float PlayerData::GateWorkSpeedUpgradeValue() const {
  return PlayerStats::Get<float>(StatKeys::GateWorkSpeedUpgradeValue);
}
void PlayerData::SetGateWorkSpeedUpgradeValue(float value) {
  PlayerStats::Set<float>(StatKeys::GateWorkSpeedUpgradeValue, value);
}
std::int32_t PlayerData::PilotWorkSpeedUpgradeLevel() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::PilotWorkSpeedUpgradeLevel);
}
void PlayerData::SetPilotWorkSpeedUpgradeLevel(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::PilotWorkSpeedUpgradeLevel, value);
}
float PlayerData::PilotWorkSpeedUpgradeValue() const {
  return PlayerStats::Get<float>(StatKeys::PilotWorkSpeedUpgradeValue);
}
void PlayerData::SetPilotWorkSpeedUpgradeValue(float value) {
  PlayerStats::Set<float>(StatKeys::PilotWorkSpeedUpgradeValue, value);
}
std::int32_t PlayerData::BurgerShopWorkSpeedUpgradeLevel() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::BurgerShopWorkSpeedUpgradeLevel);
}
void PlayerData::SetBurgerShopWorkSpeedUpgradeLevel(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::BurgerShopWorkSpeedUpgradeLevel, value);
}
float PlayerData::BurgerShopWorkSpeedUpgradeValue() const {
  return PlayerStats::Get<float>(StatKeys::BurgerShopWorkSpeedUpgradeValue);
}
void PlayerData::SetBurgerShopWorkSpeedUpgradeValue(float value) {
  PlayerStats::Set<float>(StatKeys::BurgerShopWorkSpeedUpgradeValue, value);
}
std::int32_t PlayerData::CoffeeShopWorkSpeedUpgradeLevel() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::CoffeeShopWorkSpeedUpgradeLevel);
}
void PlayerData::SetCoffeeShopWorkSpeedUpgradeLevel(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::CoffeeShopWorkSpeedUpgradeLevel, value);
}
float PlayerData::CoffeeShopWorkSpeedUpgradeValue() const {
  return PlayerStats::Get<float>(StatKeys::CoffeeShopWorkSpeedUpgradeValue);
}
void PlayerData::SetCoffeeShopWorkSpeedUpgradeValue(float value) {
  PlayerStats::Set<float>(StatKeys::CoffeeShopWorkSpeedUpgradeValue, value);
}
std::int32_t PlayerData::ShutterWorkSpeedUpgradeLevel() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::ShutterWorkSpeedUpgradeLevel);
}
void PlayerData::SetShutterWorkSpeedUpgradeLevel(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::ShutterWorkSpeedUpgradeLevel, value);
}
float PlayerData::ShutterWorkSpeedUpgradeValue() const {
  return PlayerStats::Get<float>(StatKeys::ShutterWorkSpeedUpgradeValue);
}
void PlayerData::SetShutterWorkSpeedUpgradeValue(float value) {
  PlayerStats::Set<float>(StatKeys::ShutterWorkSpeedUpgradeValue, value);
}
std::int32_t PlayerData::FreeShopWorkSpeedUpgradeLevel() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::FreeShopWorkSpeedUpgradeLevel);
}
void PlayerData::SetFreeShopWorkSpeedUpgradeLevel(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::FreeShopWorkSpeedUpgradeLevel, value);
}
float PlayerData::FreeShopWorkSpeedUpgradeValue() const {
  return PlayerStats::Get<float>(StatKeys::FreeShopWorkSpeedUpgradeValue);
}
void PlayerData::SetFreeShopWorkSpeedUpgradeValue(float value) {
  PlayerStats::Set<float>(StatKeys::FreeShopWorkSpeedUpgradeValue, value);
}
std::int32_t PlayerData::ClothingStoreWorkSpeedUpgradeLevel() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::ClothingStoreWorkSpeedUpgradeLevel);
}
void PlayerData::SetClothingStoreWorkSpeedUpgradeLevel(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::ClothingStoreWorkSpeedUpgradeLevel, value);
}
float PlayerData::ClothingStoreWorkSpeedUpgradeValue() const {
  return PlayerStats::Get<float>(StatKeys::ClothingStoreWorkSpeedUpgradeValue);
}
void PlayerData::SetClothingStoreWorkSpeedUpgradeValue(float value) {
  PlayerStats::Set<float>(StatKeys::ClothingStoreWorkSpeedUpgradeValue, value);
}
std::int32_t PlayerData::CheckInStaminaUpgradeLevel() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::CheckInStaminaUpgradeLevel);
}
void PlayerData::SetCheckInStaminaUpgradeLevel(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::CheckInStaminaUpgradeLevel, value);
}
float PlayerData::CheckInStaminaUpgradeValue() const {
  return PlayerStats::Get<float>(StatKeys::CheckInStaminaUpgradeValue);
}
void PlayerData::SetCheckInStaminaUpgradeValue(float value) {
  PlayerStats::Set<float>(StatKeys::CheckInStaminaUpgradeValue, value);
}
std::int32_t PlayerData::SecurityStaminaUpgradeLevel() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::SecurityStaminaUpgradeLevel);
}
void PlayerData::SetSecurityStaminaUpgradeLevel(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::SecurityStaminaUpgradeLevel, value);
}
float PlayerData::SecurityStaminaUpgradeValue() const {
  return PlayerStats::Get<float>(StatKeys::SecurityStaminaUpgradeValue);
}
void PlayerData::SetSecurityStaminaUpgradeValue(float value) {
  PlayerStats::Set<float>(StatKeys::SecurityStaminaUpgradeValue, value);
}
std::int32_t PlayerData::GateStaminaUpgradeLevel() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::GateStaminaUpgradeLevel);
}
void PlayerData::SetGateStaminaUpgradeLevel(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::GateStaminaUpgradeLevel, value);
}
float PlayerData::GateStaminaUpgradeValue() const { return PlayerStats::Get<float>(StatKeys::GateStaminaUpgradeValue); }
void PlayerData::SetGateStaminaUpgradeValue(float value) {
  PlayerStats::Set<float>(StatKeys::GateStaminaUpgradeValue, value);
}
std::int32_t PlayerData::BurgerShopStaminaUpgradeLevel() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::BurgerShopStaminaUpgradeLevel);
}
void PlayerData::SetBurgerShopStaminaUpgradeLevel(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::BurgerShopStaminaUpgradeLevel, value);
}
float PlayerData::BurgerShopStaminaUpgradeValue() const {
  return PlayerStats::Get<float>(StatKeys::BurgerShopStaminaUpgradeValue);
}
void PlayerData::SetBurgerShopStaminaUpgradeValue(float value) {
  PlayerStats::Set<float>(StatKeys::BurgerShopStaminaUpgradeValue, value);
}
std::int32_t PlayerData::CoffeeShopStaminaUpgradeLevel() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::CoffeeShopStaminaUpgradeLevel);
}
void PlayerData::SetCoffeeShopStaminaUpgradeLevel(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::CoffeeShopStaminaUpgradeLevel, value);
}
float PlayerData::CoffeeShopStaminaUpgradeValue() const {
  return PlayerStats::Get<float>(StatKeys::CoffeeShopStaminaUpgradeValue);
}
void PlayerData::SetCoffeeShopStaminaUpgradeValue(float value) {
  PlayerStats::Set<float>(StatKeys::CoffeeShopStaminaUpgradeValue, value);
}
std::int32_t PlayerData::ShutterStaminaUpgradeLevel() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::ShutterStaminaUpgradeLevel);
}
void PlayerData::SetShutterStaminaUpgradeLevel(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::ShutterStaminaUpgradeLevel, value);
}
float PlayerData::ShutterStaminaUpgradeValue() const {
  return PlayerStats::Get<float>(StatKeys::ShutterStaminaUpgradeValue);
}
void PlayerData::SetShutterStaminaUpgradeValue(float value) {
  PlayerStats::Set<float>(StatKeys::ShutterStaminaUpgradeValue, value);
}
std::int32_t PlayerData::FreeShopStaminaUpgradeLevel() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::FreeShopStaminaUpgradeLevel);
}
void PlayerData::SetFreeShopStaminaUpgradeLevel(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::FreeShopStaminaUpgradeLevel, value);
}
float PlayerData::FreeShopStaminaUpgradeValue() const {
  return PlayerStats::Get<float>(StatKeys::FreeShopStaminaUpgradeValue);
}
void PlayerData::SetFreeShopStaminaUpgradeValue(float value) {
  PlayerStats::Set<float>(StatKeys::FreeShopStaminaUpgradeValue, value);
}
std::int32_t PlayerData::ClothingStoreStaminaUpgradeLevel() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::ClothingStoreStaminaUpgradeLevel);
}
void PlayerData::SetClothingStoreStaminaUpgradeLevel(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::ClothingStoreStaminaUpgradeLevel, value);
}
float PlayerData::ClothingStoreStaminaUpgradeValue() const {
  return PlayerStats::Get<float>(StatKeys::ClothingStoreStaminaUpgradeValue);
}
void PlayerData::SetClothingStoreStaminaUpgradeValue(float value) {
  PlayerStats::Set<float>(StatKeys::ClothingStoreStaminaUpgradeValue, value);
}
std::int32_t PlayerData::NumberOfPilot() const { return PlayerStats::Get<std::int32_t>(StatKeys::NumberOfPilot); }
void PlayerData::SetNumberOfPilot(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::NumberOfPilot, value);
}
std::int32_t PlayerData::NumberOfFreePilot() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::NumberOfFreePilot);
}
void PlayerData::SetNumberOfFreePilot(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::NumberOfFreePilot, value);
}
std::shared_ptr<ObservableDict<std::string, float>> PlayerData::EmployeeManagerStationDict() const {
  return PlayerStats::Get<std::shared_ptr<ObservableDict<std::string, float>>>(StatKeys::EmployeeManagerStationDict);
}
std::shared_ptr<ObservableDict<std::string, bool>> PlayerData::EmployeeManagerStationStatus() const {
  return PlayerStats::Get<std::shared_ptr<ObservableDict<std::string, bool>>>(StatKeys::EmployeeManagerStationStatus);
}
std::shared_ptr<ObservableDict<std::string, std::int32_t>> PlayerData::NewAirPortList() const {
  return PlayerStats::Get<std::shared_ptr<ObservableDict<std::string, std::int32_t>>>(StatKeys::NewAirPortList);
}
std::int32_t PlayerData::LastOccupiedAirport() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::LastOccupiedAirport);
}
void PlayerData::SetLastOccupiedAirport(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::LastOccupiedAirport, value);
}
std::shared_ptr<ObservableList<::airport::NextAirportAchievedData>> PlayerData::NextAirportAchieved() const {
  return PlayerStats::Get<std::shared_ptr<ObservableList<::airport::NextAirportAchievedData>>>(
      StatKeys::NextAirportAchieved);
}
float PlayerData::GingerRemainedDuration() const { return PlayerStats::Get<float>(StatKeys::GingerRemainedDuration); }
void PlayerData::SetGingerRemainedDuration(float value) {
  PlayerStats::Set<float>(StatKeys::GingerRemainedDuration, value);
}
bool PlayerData::ClaimedGinger() const { return PlayerStats::Get<bool>(StatKeys::ClaimedGinger); }
void PlayerData::SetClaimedGinger(bool value) { PlayerStats::Set<bool>(StatKeys::ClaimedGinger, value); }
bool PlayerData::TruckTutorialCompleted() const { return PlayerStats::Get<bool>(StatKeys::TruckTutorialCompleted); }
void PlayerData::SetTruckTutorialCompleted(bool value) {
  PlayerStats::Set<bool>(StatKeys::TruckTutorialCompleted, value);
}
bool PlayerData::CateringUnlocked() const { return PlayerStats::Get<bool>(StatKeys::CateringUnlocked); }
void PlayerData::SetCateringUnlocked(bool value) { PlayerStats::Set<bool>(StatKeys::CateringUnlocked, value); }
bool PlayerData::FirstCustomerShown() const { return PlayerStats::Get<bool>(StatKeys::FirstCustomerShown); }
void PlayerData::SetFirstCustomerShown(bool value) { PlayerStats::Set<bool>(StatKeys::FirstCustomerShown, value); }
bool PlayerData::VIPUnlocked() const { return PlayerStats::Get<bool>(StatKeys::VIPUnlocked); }
void PlayerData::SetVIPUnlocked(bool value) { PlayerStats::Set<bool>(StatKeys::VIPUnlocked, value); }
bool PlayerData::FreeAutoPilotClaimed() const { return PlayerStats::Get<bool>(StatKeys::FreeAutoPilotClaimed); }
void PlayerData::SetFreeAutoPilotClaimed(bool value) { PlayerStats::Set<bool>(StatKeys::FreeAutoPilotClaimed, value); }
std::int32_t PlayerData::CollectedFreeShopItemAmount() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::CollectedFreeShopItemAmount);
}
void PlayerData::SetCollectedFreeShopItemAmount(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::CollectedFreeShopItemAmount, value);
}
bool PlayerData::StoresUnlocked() const { return PlayerStats::Get<bool>(StatKeys::StoresUnlocked); }
void PlayerData::SetStoresUnlocked(bool value) { PlayerStats::Set<bool>(StatKeys::StoresUnlocked, value); }
std::shared_ptr<ObservableList<::airport::PilotData>> PlayerData::PilotData() const {
  return PlayerStats::Get<std::shared_ptr<ObservableList<::airport::PilotData>>>(StatKeys::PilotData);
}
std::shared_ptr<ObservableList<::airport::AirportUpgradeData>> PlayerData::AirportUpgradeData() const {
  return PlayerStats::Get<std::shared_ptr<ObservableList<::airport::AirportUpgradeData>>>(StatKeys::AirportUpgradeData);
}
std::shared_ptr<ObservableList<std::string>> PlayerData::ZoneChangeEventTriggeredData() const {
  return PlayerStats::Get<std::shared_ptr<ObservableList<std::string>>>(StatKeys::ZoneChangeEventTriggeredData);
}
float PlayerData::RemainRagdollBusTimeBySecond() const {
  return PlayerStats::Get<float>(StatKeys::RemainRagdollBusTimeBySecond);
}
void PlayerData::SetRemainRagdollBusTimeBySecond(float value) {
  PlayerStats::Set<float>(StatKeys::RemainRagdollBusTimeBySecond, value);
}
bool PlayerData::BusTutorialCompleted() const { return PlayerStats::Get<bool>(StatKeys::BusTutorialCompleted); }
void PlayerData::SetBusTutorialCompleted(bool value) { PlayerStats::Set<bool>(StatKeys::BusTutorialCompleted, value); }
bool PlayerData::RagdollPlaneTutorialCompleted() const {
  return PlayerStats::Get<bool>(StatKeys::RagdollPlaneTutorialCompleted);
}
void PlayerData::SetRagdollPlaneTutorialCompleted(bool value) {
  PlayerStats::Set<bool>(StatKeys::RagdollPlaneTutorialCompleted, value);
}
std::int32_t PlayerData::CollectedRewardedTokenAmount() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::CollectedRewardedTokenAmount);
}
std::shared_ptr<ObservableList<std::int32_t>> PlayerData::UnlockedColors() const {
  return PlayerStats::Get<std::shared_ptr<ObservableList<std::int32_t>>>(StatKeys::UnlockedColors);
}
std::shared_ptr<ObservableList<std::int32_t>> PlayerData::UnlockedOutfits() const {
  return PlayerStats::Get<std::shared_ptr<ObservableList<std::int32_t>>>(StatKeys::UnlockedOutfits);
}
std::int32_t PlayerData::LastAppliedColorID() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::LastAppliedColorID);
}
void PlayerData::SetLastAppliedColorID(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::LastAppliedColorID, value);
}
std::int32_t PlayerData::LastAppliedOutfitID() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::LastAppliedOutfitID);
}
void PlayerData::SetLastAppliedOutfitID(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::LastAppliedOutfitID, value);
}
bool PlayerData::DailyFreeTicketCollected() const { return PlayerStats::Get<bool>(StatKeys::DailyFreeTicketCollected); }
void PlayerData::SetDailyFreeTicketCollected(bool value) {
  PlayerStats::Set<bool>(StatKeys::DailyFreeTicketCollected, value);
}
Date PlayerData::DailyFreeTicketCollectedDateTime() const {
  return PlayerStats::Get<Date>(StatKeys::DailyFreeTicketCollectedDateTime);
}
void PlayerData::SetDailyFreeTicketCollectedDateTime(Date value) {
  PlayerStats::Set<Date>(StatKeys::DailyFreeTicketCollectedDateTime, value);
}
std::int32_t PlayerData::PlayTimeRewardActiveKey() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::PlayTimeRewardActiveKey);
}
void PlayerData::SetPlayTimeRewardActiveKey(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::PlayTimeRewardActiveKey, value);
}
bool PlayerData::IsPlayTimeRewardInit() const { return PlayerStats::Get<bool>(StatKeys::IsPlayTimeRewardInit); }
void PlayerData::SetIsPlayTimeRewardInit(bool value) { PlayerStats::Set<bool>(StatKeys::IsPlayTimeRewardInit, value); }
float PlayerData::PlayTimeRewardedPlaySeconds() const {
  return PlayerStats::Get<float>(StatKeys::PlayTimeRewardedPlaySeconds);
}
void PlayerData::SetPlayTimeRewardedPlaySeconds(float value) {
  PlayerStats::Set<float>(StatKeys::PlayTimeRewardedPlaySeconds, value);
}
bool PlayerData::IsMusicMuted() const { return PlayerStats::Get<bool>(StatKeys::IsMusicMuted); }
void PlayerData::SetIsMusicMuted(bool value) { PlayerStats::Set<bool>(StatKeys::IsMusicMuted, value); }
bool PlayerData::IsSFXMuted() const { return PlayerStats::Get<bool>(StatKeys::IsSFXMuted); }
void PlayerData::SetIsSFXMuted(bool value) { PlayerStats::Set<bool>(StatKeys::IsSFXMuted, value); }
bool PlayerData::SoundInitialized() const { return PlayerStats::Get<bool>(StatKeys::SoundInitialized); }
void PlayerData::SetSoundInitialized(bool value) { PlayerStats::Set<bool>(StatKeys::SoundInitialized, value); }
std::shared_ptr<ObservableDict<std::int32_t, std::shared_ptr<::airport::PlayTimeRewardData>>>
PlayerData::PlayTimeRewardDict() const {
  return PlayerStats::Get<
      std::shared_ptr<ObservableDict<std::int32_t, std::shared_ptr<::airport::PlayTimeRewardData>>>>(
      StatKeys::PlayTimeRewardDict);
}
std::int32_t PlayerData::DoubleRewardCounter() const {
  return PlayerStats::Get<std::int32_t>(StatKeys::DoubleRewardCounter);
}
void PlayerData::SetDoubleRewardCounter(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::DoubleRewardCounter, value);
}
std::int32_t PlayerData::Day() const { return PlayerStats::Get<std::int32_t>(StatKeys::Day); }
void PlayerData::SetDay(std::int32_t value) { PlayerStats::Set<std::int32_t>(StatKeys::Day, value); }
std::int32_t PlayerData::FlightCount() const { return PlayerStats::Get<std::int32_t>(StatKeys::FlightCount); }
void PlayerData::SetFlightCount(std::int32_t value) { PlayerStats::Set<std::int32_t>(StatKeys::FlightCount, value); }
std::int32_t PlayerData::PassengerCount() const { return PlayerStats::Get<std::int32_t>(StatKeys::PassengerCount); }
void PlayerData::SetPassengerCount(std::int32_t value) {
  PlayerStats::Set<std::int32_t>(StatKeys::PassengerCount, value);
}

}  // namespace airport
