// The remote tunables table, built on first use, and the remembered switches in the plain store.
#include "playerdata/GameConfig.h"

#include <cstdint>
#include <memory>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "playerdata/stats/PlayerStats.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmRemoteSettings.h"

namespace airport {
namespace {

bool ReadSwitch(std::string_view key) {
  engine::PreferenceStore* store = PlayerStats::Store();
  return store != nullptr && store->Plain().GetInt(key, 0) == 1;
}

void WriteSwitch(std::string_view key, bool value) {
  engine::PreferenceStore* store = PlayerStats::Store();
  if (store == nullptr) return;
  if (!store->Plain().SetInt(key, value ? 1 : 0)) {
    engine::Debug::LogWarning("Preference '" + std::string(key) + "' could not be written");
  }
}

}  // namespace

struct GameConfig::Table {
  /// The remote settings store the entries were made for.
  std::uint64_t generation = QorGm::RemoteSettings().Generation();
  RemoteBool MissionSystemEnabled{"isMissionActive", MissionSystemEnablePrefs()};
  RemoteFloat InterstitialCheckInterval{"interstitialCheckInterval", 1.0f};
  RemoteBool ManagerEnabled{"managerEnabled", false};
  RemoteFloat ManagerDuration{"managerDuration", 180.0f};
  RemoteBool UpgradeOnFirstBuild{"upgradeOnFirstBuild", false};
  RemoteBool AlternativeOnboarding{"alternativeOnboarding", false};
  RemoteBool BuildingCollidersEnabled{"buildingCollidersEnabled", true};
  RemoteBool PetEnabled{"petEnabled", false};
  RemoteInt PetMoveSpeedPercent{"petMoveSpeedPercent", 20};
  RemoteInt PetFlightSpeedPercent{"petFlightSpeedPercent", 10};
  RemoteInt PetEnteringTimeInSeconds{"petEnteringTimeInSeconds", 120};
  RemoteInt PetEnteringRetryInterval{"petEnteringRetryInterval", 300};
  RemoteFloat TemporaryPetDuration{"temporaryPetDuration", 300.0f};
  RemoteBool TemporaryPetEnabled{"temporaryPetEnabled", false};
  RemoteBool BaggageCarryEnabled{"baggageCarryEnabled", false};
  RemoteBool WorldAirportsEnabled{"worldAirportsEnabled", false};
  RemoteBool StoreEnabled{"storeEnabled", true};
  RemoteBool VipEnabled{"vipEnabled", true};
  RemoteBool FlyingHomeButtonEnabled{"flyingHomeButtonEnabled", false};
  RemoteBool AutoPilotEnabled{"autoPilotEnabled", false};
  RemoteBool PlayWithoutInternetEnabled{"playWithoutInternetEnabled", true};
  RemoteInt EmployeeBaseHireCost{"employeeBaseHireCost", 50};
  RemoteBool VendingMachineEnabled{"vendingMachineEnabled", false};
  RemoteInt VendingMachineRestockTime{"vendingMachineRestockTime", 20};
  RemoteBool NewAirportsEnabled{"newAirportsEnabled", false};
  RemoteInt AirportUnlockThreshold{"airportUnlockThreshold", 70};
  RemoteInt IncomeValuePercentage{"incomeValuePercentage", 20};
  RemoteInt SecurityHireMultiplier{"securityHireMultiplier", 7};
  RemoteInt GateHireMultiplier{"gateHireMultiplier", 7};
  RemoteInt PilotHireMultiplier{"pilotHireMultiplier", 7};
  RemoteInt CheckinHireMultiplier{"checkinHireMultiplier", 7};
  RemoteInt BurgerHireMultiplier{"burgerHireMultiplier", 7};
  RemoteInt CoffeeHireMultiplier{"coffeeHireMultiplier", 7};
  RemoteInt FreeShopHireMultiplier{"freeShopHireMultiplier", 1};
  RemoteInt ClothingStoreHireMultiplier{"clothingStoreHireMultiplier", 1};
  RemoteInt SecurityHireModifier{"securityHireModifier", 1};
  RemoteInt CheckinHireModifier{"checkinHireModifier", 1};
  RemoteInt GateHireModifier{"gateHireModifier", 1};
  RemoteInt PilotHireModifier{"pilotHireModifier", 1};
  RemoteInt BurgerHireModifier{"burgerHireModifier", 1};
  RemoteInt CoffeeHireModifier{"coffeeHireModifier", 1};
  RemoteInt FreeShopHireModifier{"freeShopHireModifier", 1};
  RemoteInt ClothingStoreHireModifier{"clothingStoreHireModifier", 1};
  RemoteInt UpgradeIncrementValue{"upgradeIncrementValue", 75};
  RemoteInt CheckinBaseCost{"checkinBaseCost", 50};
  RemoteInt SecurityBaseCost{"securityBaseCost", 50};
  RemoteInt GateBaseCost{"gateBaseCost", 100};
  RemoteInt WaitingAreaBaseCost{"waitingAreaBaseCost", 25};
  RemoteInt TableBaseCost{"tableBaseCost", 50};
  RemoteInt ShuttleBaseCost{"shuttleBaseCost", 50};
  RemoteInt FreeShopBaseCost{"freeShopBaseCost", 50};
  RemoteInt ClothingStoreBaseCost{"clothingStoreBaseCost", 50};
  RemoteFloat CheckinIncrement{"checkinIncrement", 2.0f};
  RemoteFloat SecurityIncrement{"securityIncrement", 2.0f};
  RemoteFloat GateIncrement{"gateIncrement", 50.0f};
  RemoteFloat WaitingAreaIncrement{"waitingAreaIncrement", 20.0f};
  RemoteFloat TableIncrement{"tableIncrement", 1.5f};
  RemoteFloat ShuttleIncrement{"shuttleIncrement", 1.5f};
  RemoteFloat FreeShopIncrement{"freeShopIncrement", 1.5f};
  RemoteFloat ClothingStoreIncrement{"clothingStoreIncrement", 1.5f};
  RemoteFloat FirstAirportEconomyModifier{"firstAirportEconomyModifier", 1.0f};
  RemoteFloat SecondAirportEconomyModifier{"secondAirportEconomyModifier", 1.0f};
  RemoteFloat ThirdAirportEconomyModifier{"thirdAirportEconomyModifier", 1.0f};
  RemoteFloat FourthAirportEconomyModifier{"fourthAirportEconomyModifier", 1.0f};
  RemoteBool RewardedProfitEnabled{"rewardedProfitEnabled", true};
  RemoteInt RewardedProfitDuration{"rewardedProfitDuration", 300};
  RemoteInt RewardedProfitMultiplier{"rewardedProfitMultiplier", 3};
  RemoteBool RewardedTokenSystemEnabled{"rewardedTokenSystemEnabled", false};
  RemoteInt DiscountPercentage{"discountPercentage", 50};
  RemoteBool NewRewardedSystem{"newRewardedSystem", false};
  RemoteInt PassengerIdleDuration{"passengerIdleDuration", 5};
  RemoteInt PassiveIncomeModifier{"passiveIncomeModifier", 100};
  RemoteBool RewardedResetsInterstitialCD{"rewardedResetsInterstitialCD", false};
  RemoteBool DropBaggageEnabled{"dropBaggageEnabled", false};
  RemoteInt TicketBagInterval{"ticketBagInterval", 60};
  RemoteInt TicketBagDuration{"ticketBagDuration", 45};
  RemoteInt IncomeAirportTimer{"incomeAirportTimer", 10800};
  RemoteBool ManagementMinigameEnabled{"managementMinigameEnabled", true};
  RemoteInt BusInterval{"busInterval", 180};
  RemoteInt BusActivationThreshold{"busActivationThreshold", 10};
  RemoteBool DailyLoginEnabled{"dailyLoginEnabled", false};
  RemoteInt GingerMoveSpeedPercent{"gingerMoveSpeedPercent", 20};
  RemoteBool TipBoxEnabled{"tipBoxEnabled", false};
  RemoteBool SkinSystemEnabled{"skinSystemEnabled", SkinSystemEnabledPrefs()};
  RemoteInt SkinRewardedTicketAmount{"skinRewardedTicketAmount", 100};
  RemoteInt SkinUnlockInitialPrice{"skinUnlockInitialPrice", 100};
  RemoteBool DailyTicketEnabled{"dailyTicketEnabled", false};
  RemoteInt DailyTicketAmount{"dailyTicketAmount", 100};
  RemoteBool PlayTimeRewardEnable{"playtimeRewardEnabled", PlayTimeRewardEnablePrefs()};
  RemoteString PlayTimeRewardTargetTimes{"playtimeRewardTimes", "1800,2400,3000"};
  RemoteBool SoundSystemEnabled{"soundSystemEnabled", false};
  RemoteBool MusicSystemEnabled{"musicSystemEnabled", MusicSystemEnabledPrefs()};
  RemoteBool MusicSystemDefaultValue{"musicSystemDefaultValue", false};
  RemoteBool SoundSystemDefaultValue{"soundSystemDefaultValue", false};
  RemoteBool NewInterstitialSystemEnabled{"NewInterstitialSystemEnabledAndroid", false};
  RemoteBool NewInterstitialDaySystemEnabled{"NewInterstitialDaySystemEnabledAndroid", false};
  RemoteBool NewInterstitialLandSystemEnabled{"NewInterstitialLandSystemEnabledAndroid", false};
  RemoteInt NewInterstitialSystemBaseRewardAmount{"NewInterstitialSystemBaseRewardAmount", 75};
  RemoteInt NewInterstitialSystemMaxAdCount{"newInterstitialSystemMaxAdCount", 15};
  RemoteBool NoInterstitialSystemEnabledIOS{"NoInterstitialSystemEnabledIOS", false};
  RemoteBool NoInterstitialSystemEnabledAndroid{"NoInterstitialSystemEnabledAndroid", true};
  RemoteBool InterstitialChestSystemEnabledIOS{"InterstitialChestSystemEnabledIOS", false};
  RemoteBool InterstitialChestSystemEnabledAndroid{"InterstitialChestSystemEnabledAndroid", false};

  const RemoteVariable* entries[EntryCount] = {
      &MissionSystemEnabled,
      &InterstitialCheckInterval,
      &ManagerEnabled,
      &ManagerDuration,
      &UpgradeOnFirstBuild,
      &AlternativeOnboarding,
      &BuildingCollidersEnabled,
      &PetEnabled,
      &PetMoveSpeedPercent,
      &PetFlightSpeedPercent,
      &PetEnteringTimeInSeconds,
      &PetEnteringRetryInterval,
      &TemporaryPetDuration,
      &TemporaryPetEnabled,
      &BaggageCarryEnabled,
      &WorldAirportsEnabled,
      &StoreEnabled,
      &VipEnabled,
      &FlyingHomeButtonEnabled,
      &AutoPilotEnabled,
      &PlayWithoutInternetEnabled,
      &EmployeeBaseHireCost,
      &VendingMachineEnabled,
      &VendingMachineRestockTime,
      &NewAirportsEnabled,
      &AirportUnlockThreshold,
      &IncomeValuePercentage,
      &SecurityHireMultiplier,
      &GateHireMultiplier,
      &PilotHireMultiplier,
      &CheckinHireMultiplier,
      &BurgerHireMultiplier,
      &CoffeeHireMultiplier,
      &FreeShopHireMultiplier,
      &ClothingStoreHireMultiplier,
      &SecurityHireModifier,
      &CheckinHireModifier,
      &GateHireModifier,
      &PilotHireModifier,
      &BurgerHireModifier,
      &CoffeeHireModifier,
      &FreeShopHireModifier,
      &ClothingStoreHireModifier,
      &UpgradeIncrementValue,
      &CheckinBaseCost,
      &SecurityBaseCost,
      &GateBaseCost,
      &WaitingAreaBaseCost,
      &TableBaseCost,
      &ShuttleBaseCost,
      &FreeShopBaseCost,
      &ClothingStoreBaseCost,
      &CheckinIncrement,
      &SecurityIncrement,
      &GateIncrement,
      &WaitingAreaIncrement,
      &TableIncrement,
      &ShuttleIncrement,
      &FreeShopIncrement,
      &ClothingStoreIncrement,
      &FirstAirportEconomyModifier,
      &SecondAirportEconomyModifier,
      &ThirdAirportEconomyModifier,
      &FourthAirportEconomyModifier,
      &RewardedProfitEnabled,
      &RewardedProfitDuration,
      &RewardedProfitMultiplier,
      &RewardedTokenSystemEnabled,
      &DiscountPercentage,
      &NewRewardedSystem,
      &PassengerIdleDuration,
      &PassiveIncomeModifier,
      &RewardedResetsInterstitialCD,
      &DropBaggageEnabled,
      &TicketBagInterval,
      &TicketBagDuration,
      &IncomeAirportTimer,
      &ManagementMinigameEnabled,
      &BusInterval,
      &BusActivationThreshold,
      &DailyLoginEnabled,
      &GingerMoveSpeedPercent,
      &TipBoxEnabled,
      &SkinSystemEnabled,
      &SkinRewardedTicketAmount,
      &SkinUnlockInitialPrice,
      &DailyTicketEnabled,
      &DailyTicketAmount,
      &PlayTimeRewardEnable,
      &PlayTimeRewardTargetTimes,
      &SoundSystemEnabled,
      &MusicSystemEnabled,
      &MusicSystemDefaultValue,
      &SoundSystemDefaultValue,
      &NewInterstitialSystemEnabled,
      &NewInterstitialDaySystemEnabled,
      &NewInterstitialLandSystemEnabled,
      &NewInterstitialSystemBaseRewardAmount,
      &NewInterstitialSystemMaxAdCount,
      &NoInterstitialSystemEnabledIOS,
      &NoInterstitialSystemEnabledAndroid,
      &InterstitialChestSystemEnabledIOS,
      &InterstitialChestSystemEnabledAndroid
  };
};

std::unique_ptr<GameConfig::Table>& GameConfig::Slot() {
  static std::unique_ptr<Table> table;
  return table;
}

const GameConfig::Table& GameConfig::Get() {
  std::unique_ptr<Table>& table = Slot();
  // A new run in the same process has a new store; the old entries would never hear of it.
  if (!table || table->generation != QorGm::RemoteSettings().Generation()) {
    table.reset();
    table = std::make_unique<Table>();
  }
  return *table;
}

void GameConfig::ResetStatics() { Slot().reset(); }

const RemoteVariable* const* GameConfig::Entries() { return Get().entries; }

const RemoteBool& GameConfig::MissionSystemEnabled() { return Get().MissionSystemEnabled; }
const RemoteFloat& GameConfig::InterstitialCheckInterval() { return Get().InterstitialCheckInterval; }
const RemoteBool& GameConfig::ManagerEnabled() { return Get().ManagerEnabled; }
const RemoteFloat& GameConfig::ManagerDuration() { return Get().ManagerDuration; }
const RemoteBool& GameConfig::UpgradeOnFirstBuild() { return Get().UpgradeOnFirstBuild; }
const RemoteBool& GameConfig::AlternativeOnboarding() { return Get().AlternativeOnboarding; }
const RemoteBool& GameConfig::BuildingCollidersEnabled() { return Get().BuildingCollidersEnabled; }
const RemoteBool& GameConfig::PetEnabled() { return Get().PetEnabled; }
const RemoteInt& GameConfig::PetMoveSpeedPercent() { return Get().PetMoveSpeedPercent; }
const RemoteInt& GameConfig::PetFlightSpeedPercent() { return Get().PetFlightSpeedPercent; }
const RemoteInt& GameConfig::PetEnteringTimeInSeconds() { return Get().PetEnteringTimeInSeconds; }
const RemoteInt& GameConfig::PetEnteringRetryInterval() { return Get().PetEnteringRetryInterval; }
const RemoteFloat& GameConfig::TemporaryPetDuration() { return Get().TemporaryPetDuration; }
const RemoteBool& GameConfig::TemporaryPetEnabled() { return Get().TemporaryPetEnabled; }
const RemoteBool& GameConfig::BaggageCarryEnabled() { return Get().BaggageCarryEnabled; }
const RemoteBool& GameConfig::WorldAirportsEnabled() { return Get().WorldAirportsEnabled; }
const RemoteBool& GameConfig::StoreEnabled() { return Get().StoreEnabled; }
const RemoteBool& GameConfig::VipEnabled() { return Get().VipEnabled; }
const RemoteBool& GameConfig::FlyingHomeButtonEnabled() { return Get().FlyingHomeButtonEnabled; }
const RemoteBool& GameConfig::AutoPilotEnabled() { return Get().AutoPilotEnabled; }
const RemoteBool& GameConfig::PlayWithoutInternetEnabled() { return Get().PlayWithoutInternetEnabled; }
const RemoteInt& GameConfig::EmployeeBaseHireCost() { return Get().EmployeeBaseHireCost; }
const RemoteBool& GameConfig::VendingMachineEnabled() { return Get().VendingMachineEnabled; }
const RemoteInt& GameConfig::VendingMachineRestockTime() { return Get().VendingMachineRestockTime; }
const RemoteBool& GameConfig::NewAirportsEnabled() { return Get().NewAirportsEnabled; }
const RemoteInt& GameConfig::AirportUnlockThreshold() { return Get().AirportUnlockThreshold; }
const RemoteInt& GameConfig::IncomeValuePercentage() { return Get().IncomeValuePercentage; }
const RemoteInt& GameConfig::SecurityHireMultiplier() { return Get().SecurityHireMultiplier; }
const RemoteInt& GameConfig::GateHireMultiplier() { return Get().GateHireMultiplier; }
const RemoteInt& GameConfig::PilotHireMultiplier() { return Get().PilotHireMultiplier; }
const RemoteInt& GameConfig::CheckinHireMultiplier() { return Get().CheckinHireMultiplier; }
const RemoteInt& GameConfig::BurgerHireMultiplier() { return Get().BurgerHireMultiplier; }
const RemoteInt& GameConfig::CoffeeHireMultiplier() { return Get().CoffeeHireMultiplier; }
const RemoteInt& GameConfig::FreeShopHireMultiplier() { return Get().FreeShopHireMultiplier; }
const RemoteInt& GameConfig::ClothingStoreHireMultiplier() { return Get().ClothingStoreHireMultiplier; }
const RemoteInt& GameConfig::SecurityHireModifier() { return Get().SecurityHireModifier; }
const RemoteInt& GameConfig::CheckinHireModifier() { return Get().CheckinHireModifier; }
const RemoteInt& GameConfig::GateHireModifier() { return Get().GateHireModifier; }
const RemoteInt& GameConfig::PilotHireModifier() { return Get().PilotHireModifier; }
const RemoteInt& GameConfig::BurgerHireModifier() { return Get().BurgerHireModifier; }
const RemoteInt& GameConfig::CoffeeHireModifier() { return Get().CoffeeHireModifier; }
const RemoteInt& GameConfig::FreeShopHireModifier() { return Get().FreeShopHireModifier; }
const RemoteInt& GameConfig::ClothingStoreHireModifier() { return Get().ClothingStoreHireModifier; }
const RemoteInt& GameConfig::UpgradeIncrementValue() { return Get().UpgradeIncrementValue; }
const RemoteInt& GameConfig::CheckinBaseCost() { return Get().CheckinBaseCost; }
const RemoteInt& GameConfig::SecurityBaseCost() { return Get().SecurityBaseCost; }
const RemoteInt& GameConfig::GateBaseCost() { return Get().GateBaseCost; }
const RemoteInt& GameConfig::WaitingAreaBaseCost() { return Get().WaitingAreaBaseCost; }
const RemoteInt& GameConfig::TableBaseCost() { return Get().TableBaseCost; }
const RemoteInt& GameConfig::ShuttleBaseCost() { return Get().ShuttleBaseCost; }
const RemoteInt& GameConfig::FreeShopBaseCost() { return Get().FreeShopBaseCost; }
const RemoteInt& GameConfig::ClothingStoreBaseCost() { return Get().ClothingStoreBaseCost; }
const RemoteFloat& GameConfig::CheckinIncrement() { return Get().CheckinIncrement; }
const RemoteFloat& GameConfig::SecurityIncrement() { return Get().SecurityIncrement; }
const RemoteFloat& GameConfig::GateIncrement() { return Get().GateIncrement; }
const RemoteFloat& GameConfig::WaitingAreaIncrement() { return Get().WaitingAreaIncrement; }
const RemoteFloat& GameConfig::TableIncrement() { return Get().TableIncrement; }
const RemoteFloat& GameConfig::ShuttleIncrement() { return Get().ShuttleIncrement; }
const RemoteFloat& GameConfig::FreeShopIncrement() { return Get().FreeShopIncrement; }
const RemoteFloat& GameConfig::ClothingStoreIncrement() { return Get().ClothingStoreIncrement; }
const RemoteFloat& GameConfig::FirstAirportEconomyModifier() { return Get().FirstAirportEconomyModifier; }
const RemoteFloat& GameConfig::SecondAirportEconomyModifier() { return Get().SecondAirportEconomyModifier; }
const RemoteFloat& GameConfig::ThirdAirportEconomyModifier() { return Get().ThirdAirportEconomyModifier; }
const RemoteFloat& GameConfig::FourthAirportEconomyModifier() { return Get().FourthAirportEconomyModifier; }
const RemoteBool& GameConfig::RewardedProfitEnabled() { return Get().RewardedProfitEnabled; }
const RemoteInt& GameConfig::RewardedProfitDuration() { return Get().RewardedProfitDuration; }
const RemoteInt& GameConfig::RewardedProfitMultiplier() { return Get().RewardedProfitMultiplier; }
const RemoteBool& GameConfig::RewardedTokenSystemEnabled() { return Get().RewardedTokenSystemEnabled; }
const RemoteInt& GameConfig::DiscountPercentage() { return Get().DiscountPercentage; }
const RemoteBool& GameConfig::NewRewardedSystem() { return Get().NewRewardedSystem; }
const RemoteInt& GameConfig::PassengerIdleDuration() { return Get().PassengerIdleDuration; }
const RemoteInt& GameConfig::PassiveIncomeModifier() { return Get().PassiveIncomeModifier; }
const RemoteBool& GameConfig::RewardedResetsInterstitialCD() { return Get().RewardedResetsInterstitialCD; }
const RemoteBool& GameConfig::DropBaggageEnabled() { return Get().DropBaggageEnabled; }
const RemoteInt& GameConfig::TicketBagInterval() { return Get().TicketBagInterval; }
const RemoteInt& GameConfig::TicketBagDuration() { return Get().TicketBagDuration; }
const RemoteInt& GameConfig::IncomeAirportTimer() { return Get().IncomeAirportTimer; }
const RemoteBool& GameConfig::ManagementMinigameEnabled() { return Get().ManagementMinigameEnabled; }
const RemoteInt& GameConfig::BusInterval() { return Get().BusInterval; }
const RemoteInt& GameConfig::BusActivationThreshold() { return Get().BusActivationThreshold; }
const RemoteBool& GameConfig::DailyLoginEnabled() { return Get().DailyLoginEnabled; }
const RemoteInt& GameConfig::GingerMoveSpeedPercent() { return Get().GingerMoveSpeedPercent; }
const RemoteBool& GameConfig::TipBoxEnabled() { return Get().TipBoxEnabled; }
const RemoteBool& GameConfig::SkinSystemEnabled() { return Get().SkinSystemEnabled; }
const RemoteInt& GameConfig::SkinRewardedTicketAmount() { return Get().SkinRewardedTicketAmount; }
const RemoteInt& GameConfig::SkinUnlockInitialPrice() { return Get().SkinUnlockInitialPrice; }
const RemoteBool& GameConfig::DailyTicketEnabled() { return Get().DailyTicketEnabled; }
const RemoteInt& GameConfig::DailyTicketAmount() { return Get().DailyTicketAmount; }
const RemoteBool& GameConfig::PlayTimeRewardEnable() { return Get().PlayTimeRewardEnable; }
const RemoteString& GameConfig::PlayTimeRewardTargetTimes() { return Get().PlayTimeRewardTargetTimes; }
const RemoteBool& GameConfig::SoundSystemEnabled() { return Get().SoundSystemEnabled; }
const RemoteBool& GameConfig::MusicSystemEnabled() { return Get().MusicSystemEnabled; }
const RemoteBool& GameConfig::MusicSystemDefaultValue() { return Get().MusicSystemDefaultValue; }
const RemoteBool& GameConfig::SoundSystemDefaultValue() { return Get().SoundSystemDefaultValue; }
const RemoteBool& GameConfig::NewInterstitialSystemEnabled() { return Get().NewInterstitialSystemEnabled; }
const RemoteBool& GameConfig::NewInterstitialDaySystemEnabled() { return Get().NewInterstitialDaySystemEnabled; }
const RemoteBool& GameConfig::NewInterstitialLandSystemEnabled() { return Get().NewInterstitialLandSystemEnabled; }
const RemoteInt& GameConfig::NewInterstitialSystemBaseRewardAmount() { return Get().NewInterstitialSystemBaseRewardAmount; }
const RemoteInt& GameConfig::NewInterstitialSystemMaxAdCount() { return Get().NewInterstitialSystemMaxAdCount; }
const RemoteBool& GameConfig::NoInterstitialSystemEnabledIOS() { return Get().NoInterstitialSystemEnabledIOS; }
const RemoteBool& GameConfig::NoInterstitialSystemEnabledAndroid() { return Get().NoInterstitialSystemEnabledAndroid; }
const RemoteBool& GameConfig::InterstitialChestSystemEnabledIOS() { return Get().InterstitialChestSystemEnabledIOS; }
const RemoteBool& GameConfig::InterstitialChestSystemEnabledAndroid() { return Get().InterstitialChestSystemEnabledAndroid; }

bool GameConfig::MissionSystemEnablePrefs() { return ReadSwitch(MissionSystemEnablePrefsKey); }
void GameConfig::SetMissionSystemEnablePrefs(bool value) { WriteSwitch(MissionSystemEnablePrefsKey, value); }

bool GameConfig::SkinSystemEnabledPrefs() { return ReadSwitch(SkinSystemEnabledPrefsKey); }
void GameConfig::SetSkinSystemEnabledPrefs(bool value) { WriteSwitch(SkinSystemEnabledPrefsKey, value); }

bool GameConfig::PlayTimeRewardEnablePrefs() { return ReadSwitch(PlayTimeRewardEnablePrefsKey); }
void GameConfig::SetPlayTimeRewardEnablePrefs(bool value) { WriteSwitch(PlayTimeRewardEnablePrefsKey, value); }

bool GameConfig::MusicSystemEnabledPrefs() { return ReadSwitch(MusicSystemEnabledPrefsKey); }
void GameConfig::SetMusicSystemEnabledPrefs(bool value) { WriteSwitch(MusicSystemEnabledPrefsKey, value); }

}  // namespace airport
