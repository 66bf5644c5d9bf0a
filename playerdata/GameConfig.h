// The table of the game's remote tunables: switches, prices, timers and ad cadence, with their defaults.
#pragma once

#include <memory>
#include <string_view>

#include "services/gm/RemoteVariable.h"

namespace airport {

/// Every entry is a remote variable with its remote key and built-in default: it answers the
/// default until the remote settings (or the copy cached from the last successful handshake) hold
/// its key, and the remote value from then on. Read an entry at the moment of use (its conversion
/// gives the plain value), so a later handshake takes effect at the next read; game code never
/// writes entries. The table is built once per run, on first use, in the order below (a run is
/// the life of the remote settings store; a new run in the same process builds a new table).
///
/// Four switches take their defaults from the copy of their last effective value that the
/// component using them keeps in the plain preference store (1 on, anything else or no copy off).
/// Main thread only.
class GameConfig {
 public:
  GameConfig() = delete;

  /// "isMissionActive": missions and their panel on or off.
  [[nodiscard]] static const RemoteBool& MissionSystemEnabled();
  /// "interstitialCheckInterval": seconds between checks of the interstitial pacing loop.
  [[nodiscard]] static const RemoteFloat& InterstitialCheckInterval();
  /// "managerEnabled": manager stations on or off.
  [[nodiscard]] static const RemoteBool& ManagerEnabled();
  /// "managerDuration": seconds of work a manager station gets when it is activated.
  [[nodiscard]] static const RemoteFloat& ManagerDuration();
  /// "upgradeOnFirstBuild": on: an upgrade building appears after the first building of its type; off: after the second.
  [[nodiscard]] static const RemoteBool& UpgradeOnFirstBuild();
  /// "alternativeOnboarding": alternative course of the main tutorial.
  [[nodiscard]] static const RemoteBool& AlternativeOnboarding();
  /// "buildingCollidersEnabled": off: the player walks through buildings.
  [[nodiscard]] static const RemoteBool& BuildingCollidersEnabled();
  /// "petEnabled": the stray pet on or off.
  [[nodiscard]] static const RemoteBool& PetEnabled();
  /// "petMoveSpeedPercent": speed bonus in percent with the adopted pet.
  [[nodiscard]] static const RemoteInt& PetMoveSpeedPercent();
  /// "petFlightSpeedPercent": flight speed bonus in percent shown in the adoption popup.
  [[nodiscard]] static const RemoteInt& PetFlightSpeedPercent();
  /// "petEnteringTimeInSeconds": play seconds before the pet first appears.
  [[nodiscard]] static const RemoteInt& PetEnteringTimeInSeconds();
  /// "petEnteringRetryInterval": play seconds before it appears again once its popup was shown.
  [[nodiscard]] static const RemoteInt& PetEnteringRetryInterval();
  /// "temporaryPetDuration": seconds a temporarily adopted pet stays.
  [[nodiscard]] static const RemoteFloat& TemporaryPetDuration();
  /// "temporaryPetEnabled": the pet can be adopted for a limited time.
  [[nodiscard]] static const RemoteBool& TemporaryPetEnabled();
  /// "baggageCarryEnabled": baggage carrying on or off.
  [[nodiscard]] static const RemoteBool& BaggageCarryEnabled();
  /// "worldAirportsEnabled": shows the airport-buy trigger.
  [[nodiscard]] static const RemoteBool& WorldAirportsEnabled();
  /// "storeEnabled": the stores on or off.
  [[nodiscard]] static const RemoteBool& StoreEnabled();
  /// "vipEnabled": VIP passengers and shuttles on or off.
  [[nodiscard]] static const RemoteBool& VipEnabled();
  /// "flyingHomeButtonEnabled": the home button of the flight panel.
  [[nodiscard]] static const RemoteBool& FlyingHomeButtonEnabled();
  /// "autoPilotEnabled": the autopilot button of the flight panel.
  [[nodiscard]] static const RemoteBool& AutoPilotEnabled();
  /// "playWithoutInternetEnabled": off: the no-internet popup opens when more than 4 buildings are open and there is no connection.
  [[nodiscard]] static const RemoteBool& PlayWithoutInternetEnabled();
  /// "employeeBaseHireCost": base price of hiring staff.
  [[nodiscard]] static const RemoteInt& EmployeeBaseHireCost();
  /// "vendingMachineEnabled": vending machines on or off.
  [[nodiscard]] static const RemoteBool& VendingMachineEnabled();
  /// "vendingMachineRestockTime": seconds to restock a vending machine.
  [[nodiscard]] static const RemoteInt& VendingMachineRestockTime();
  /// "newAirportsEnabled": further airports on or off.
  [[nodiscard]] static const RemoteBool& NewAirportsEnabled();
  /// "airportUnlockThreshold": percent of opened buildings that opens the next airport.
  [[nodiscard]] static const RemoteInt& AirportUnlockThreshold();
  /// "incomeValuePercentage": percentage of the base ticket value that sets the value of one ticket.
  [[nodiscard]] static const RemoteInt& IncomeValuePercentage();
  /// "securityHireMultiplier": hire price growth, security staff.
  [[nodiscard]] static const RemoteInt& SecurityHireMultiplier();
  /// "gateHireMultiplier": hire price growth, gate staff.
  [[nodiscard]] static const RemoteInt& GateHireMultiplier();
  /// "pilotHireMultiplier": hire price growth, pilots.
  [[nodiscard]] static const RemoteInt& PilotHireMultiplier();
  /// "checkinHireMultiplier": hire price growth, check-in staff.
  [[nodiscard]] static const RemoteInt& CheckinHireMultiplier();
  /// "burgerHireMultiplier": hire price growth, burger restaurant staff.
  [[nodiscard]] static const RemoteInt& BurgerHireMultiplier();
  /// "coffeeHireMultiplier": hire price growth, coffee shop staff.
  [[nodiscard]] static const RemoteInt& CoffeeHireMultiplier();
  /// "freeShopHireMultiplier": hire price growth, free shop staff.
  [[nodiscard]] static const RemoteInt& FreeShopHireMultiplier();
  /// "clothingStoreHireMultiplier": hire price growth, clothing store staff.
  [[nodiscard]] static const RemoteInt& ClothingStoreHireMultiplier();
  /// "securityHireModifier": hire price modifier, security staff.
  [[nodiscard]] static const RemoteInt& SecurityHireModifier();
  /// "checkinHireModifier": hire price modifier, check-in staff.
  [[nodiscard]] static const RemoteInt& CheckinHireModifier();
  /// "gateHireModifier": hire price modifier, gate staff.
  [[nodiscard]] static const RemoteInt& GateHireModifier();
  /// "pilotHireModifier": hire price modifier, pilots.
  [[nodiscard]] static const RemoteInt& PilotHireModifier();
  /// "burgerHireModifier": hire price modifier, burger restaurant staff.
  [[nodiscard]] static const RemoteInt& BurgerHireModifier();
  /// "coffeeHireModifier": hire price modifier, coffee shop staff.
  [[nodiscard]] static const RemoteInt& CoffeeHireModifier();
  /// "freeShopHireModifier": hire price modifier, free shop staff.
  [[nodiscard]] static const RemoteInt& FreeShopHireModifier();
  /// "clothingStoreHireModifier": hire price modifier, clothing store staff.
  [[nodiscard]] static const RemoteInt& ClothingStoreHireModifier();
  /// "upgradeIncrementValue": price added per upgrade level.
  [[nodiscard]] static const RemoteInt& UpgradeIncrementValue();
  /// "checkinBaseCost": base price, check-in building.
  [[nodiscard]] static const RemoteInt& CheckinBaseCost();
  /// "securityBaseCost": base price, security building.
  [[nodiscard]] static const RemoteInt& SecurityBaseCost();
  /// "gateBaseCost": base price, gate.
  [[nodiscard]] static const RemoteInt& GateBaseCost();
  /// "waitingAreaBaseCost": base price, waiting area.
  [[nodiscard]] static const RemoteInt& WaitingAreaBaseCost();
  /// "tableBaseCost": base price, restaurant table.
  [[nodiscard]] static const RemoteInt& TableBaseCost();
  /// "shuttleBaseCost": base price, shuttle.
  [[nodiscard]] static const RemoteInt& ShuttleBaseCost();
  /// "freeShopBaseCost": base price, free shop.
  [[nodiscard]] static const RemoteInt& FreeShopBaseCost();
  /// "clothingStoreBaseCost": base price, clothing store.
  [[nodiscard]] static const RemoteInt& ClothingStoreBaseCost();
  /// "checkinIncrement": price growth, check-in buildings.
  [[nodiscard]] static const RemoteFloat& CheckinIncrement();
  /// "securityIncrement": price growth, security buildings.
  [[nodiscard]] static const RemoteFloat& SecurityIncrement();
  /// "gateIncrement": price growth, gates.
  [[nodiscard]] static const RemoteFloat& GateIncrement();
  /// "waitingAreaIncrement": price growth, waiting areas.
  [[nodiscard]] static const RemoteFloat& WaitingAreaIncrement();
  /// "tableIncrement": price growth, tables.
  [[nodiscard]] static const RemoteFloat& TableIncrement();
  /// "shuttleIncrement": price growth, shuttles.
  [[nodiscard]] static const RemoteFloat& ShuttleIncrement();
  /// "freeShopIncrement": price growth, free shops.
  [[nodiscard]] static const RemoteFloat& FreeShopIncrement();
  /// "clothingStoreIncrement": price growth, clothing stores.
  [[nodiscard]] static const RemoteFloat& ClothingStoreIncrement();
  /// "firstAirportEconomyModifier": price factor of the first airport.
  [[nodiscard]] static const RemoteFloat& FirstAirportEconomyModifier();
  /// "secondAirportEconomyModifier": price factor of the second airport.
  [[nodiscard]] static const RemoteFloat& SecondAirportEconomyModifier();
  /// "thirdAirportEconomyModifier": price factor of the third airport.
  [[nodiscard]] static const RemoteFloat& ThirdAirportEconomyModifier();
  /// "fourthAirportEconomyModifier": price factor of the fourth airport.
  [[nodiscard]] static const RemoteFloat& FourthAirportEconomyModifier();
  /// "rewardedProfitEnabled": the rewarded profit boost on or off.
  [[nodiscard]] static const RemoteBool& RewardedProfitEnabled();
  /// "rewardedProfitDuration": seconds the profit boost lasts.
  [[nodiscard]] static const RemoteInt& RewardedProfitDuration();
  /// "rewardedProfitMultiplier": income factor while the boost runs.
  [[nodiscard]] static const RemoteInt& RewardedProfitMultiplier();
  /// "rewardedTokenSystemEnabled": rewarded tokens on or off.
  [[nodiscard]] static const RemoteBool& RewardedTokenSystemEnabled();
  /// "discountPercentage": percentage of the full price that the reduced-price offers of upgrades and hiring charge.
  [[nodiscard]] static const RemoteInt& DiscountPercentage();
  /// "newRewardedSystem": switches the upgrade and hire buttons to their second form of rewarded offer.
  [[nodiscard]] static const RemoteBool& NewRewardedSystem();
  /// "passengerIdleDuration": term of the offline-income formula.
  [[nodiscard]] static const RemoteInt& PassengerIdleDuration();
  /// "passiveIncomeModifier": percentage of the offline income.
  [[nodiscard]] static const RemoteInt& PassiveIncomeModifier();
  /// "rewardedResetsInterstitialCD": a watched rewarded video restarts the interstitial cooldown.
  [[nodiscard]] static const RemoteBool& RewardedResetsInterstitialCD();
  /// "dropBaggageEnabled": the ticket bag on or off.
  [[nodiscard]] static const RemoteBool& DropBaggageEnabled();
  /// "ticketBagInterval": seconds between ticket bags.
  [[nodiscard]] static const RemoteInt& TicketBagInterval();
  /// "ticketBagDuration": seconds a ticket bag stays.
  [[nodiscard]] static const RemoteInt& TicketBagDuration();
  /// "incomeAirportTimer": seconds of one offline-income period.
  [[nodiscard]] static const RemoteInt& IncomeAirportTimer();
  /// "managementMinigameEnabled": on: the pilot door and the bus stop open the seating mini-game; off: the pilot door opens the flight mini-game.
  [[nodiscard]] static const RemoteBool& ManagementMinigameEnabled();
  /// "busInterval": seconds of the bus door timer.
  [[nodiscard]] static const RemoteInt& BusInterval();
  /// "busActivationThreshold": the bus is unlocked once the number of opened buildings minus one reaches this value.
  [[nodiscard]] static const RemoteInt& BusActivationThreshold();
  /// "dailyLoginEnabled": the daily login calendar on or off.
  [[nodiscard]] static const RemoteBool& DailyLoginEnabled();
  /// "gingerMoveSpeedPercent": nothing reads it.
  [[nodiscard]] static const RemoteInt& GingerMoveSpeedPercent();
  /// "tipBoxEnabled": the tip box on or off.
  [[nodiscard]] static const RemoteBool& TipBoxEnabled();
  /// "skinSystemEnabled": skins on or off.
  [[nodiscard]] static const RemoteBool& SkinSystemEnabled();
  /// "skinRewardedTicketAmount": tickets of the skin popup's rewarded offer.
  [[nodiscard]] static const RemoteInt& SkinRewardedTicketAmount();
  /// "skinUnlockInitialPrice": base price of unlocking a skin.
  [[nodiscard]] static const RemoteInt& SkinUnlockInitialPrice();
  /// "dailyTicketEnabled": the daily free ticket on or off.
  [[nodiscard]] static const RemoteBool& DailyTicketEnabled();
  /// "dailyTicketAmount": tickets of the daily free ticket.
  [[nodiscard]] static const RemoteInt& DailyTicketAmount();
  /// "playtimeRewardEnabled": play-time rewards on or off.
  [[nodiscard]] static const RemoteBool& PlayTimeRewardEnable();
  /// "playtimeRewardTimes": play seconds of the play-time rewards, comma-separated.
  [[nodiscard]] static const RemoteString& PlayTimeRewardTargetTimes();
  /// "soundSystemEnabled": sound effects on or off.
  [[nodiscard]] static const RemoteBool& SoundSystemEnabled();
  /// "musicSystemEnabled": music on or off.
  [[nodiscard]] static const RemoteBool& MusicSystemEnabled();
  /// "musicSystemDefaultValue": first-start state of the music switch (true: music plays).
  [[nodiscard]] static const RemoteBool& MusicSystemDefaultValue();
  /// "soundSystemDefaultValue": first-start state of the sound switch (true: sound plays).
  [[nodiscard]] static const RemoteBool& SoundSystemDefaultValue();
  /// "NewInterstitialSystemEnabledAndroid": the double-it popup in the interstitial pacing.
  [[nodiscard]] static const RemoteBool& NewInterstitialSystemEnabled();
  /// "NewInterstitialDaySystemEnabledAndroid": the day popup in the interstitial pacing.
  [[nodiscard]] static const RemoteBool& NewInterstitialDaySystemEnabled();
  /// "NewInterstitialLandSystemEnabledAndroid": on: interstitials are tried at player actions instead of by the pacing loop.
  [[nodiscard]] static const RemoteBool& NewInterstitialLandSystemEnabled();
  /// "NewInterstitialSystemBaseRewardAmount": base tickets of the double-it ladder.
  [[nodiscard]] static const RemoteInt& NewInterstitialSystemBaseRewardAmount();
  /// "newInterstitialSystemMaxAdCount": most steps of the double-it ladder.
  [[nodiscard]] static const RemoteInt& NewInterstitialSystemMaxAdCount();
  /// "NoInterstitialSystemEnabledIOS": the iOS twin of NoInterstitialSystemEnabledAndroid; nothing reads it.
  [[nodiscard]] static const RemoteBool& NoInterstitialSystemEnabledIOS();
  /// "NoInterstitialSystemEnabledAndroid": on: the plain interstitial of the pacing loop is not shown.
  [[nodiscard]] static const RemoteBool& NoInterstitialSystemEnabledAndroid();
  /// "InterstitialChestSystemEnabledIOS": the iOS twin of InterstitialChestSystemEnabledAndroid; nothing reads it.
  [[nodiscard]] static const RemoteBool& InterstitialChestSystemEnabledIOS();
  /// "InterstitialChestSystemEnabledAndroid": on: the pacing loop offers the interstitial chest in place of a plain interstitial.
  [[nodiscard]] static const RemoteBool& InterstitialChestSystemEnabledAndroid();

  // The remembered switches: reading tells whether the stored integer is 1; writing stores 1 or 0.
  static constexpr std::string_view MissionSystemEnablePrefsKey = "MissionSystemEnablePrefs";
  static constexpr std::string_view SkinSystemEnabledPrefsKey = "SkinSystemEnabledPrefs";
  static constexpr std::string_view PlayTimeRewardEnablePrefsKey = "PlayTimeRewardEnablePrefs";
  static constexpr std::string_view MusicSystemEnabledPrefsKey = "MusicSystemEnabledPrefs";
  [[nodiscard]] static bool MissionSystemEnablePrefs();
  static void SetMissionSystemEnablePrefs(bool value);
  [[nodiscard]] static bool SkinSystemEnabledPrefs();
  static void SetSkinSystemEnabledPrefs(bool value);
  [[nodiscard]] static bool PlayTimeRewardEnablePrefs();
  static void SetPlayTimeRewardEnablePrefs(bool value);
  [[nodiscard]] static bool MusicSystemEnabledPrefs();
  static void SetMusicSystemEnabledPrefs(bool value);

  /// Every entry in table order, for inspection (developer options, tests).
  [[nodiscard]] static const RemoteVariable* const* Entries();
  static constexpr int EntryCount = 103;

  /// Drops the table; the next use builds it anew with the remembered switches read again (a new
  /// run in the same process: tests, tools).
  static void ResetStatics();

 private:
  struct Table;
  [[nodiscard]] static const Table& Get();
  [[nodiscard]] static std::unique_ptr<Table>& Slot();
};

}  // namespace airport
