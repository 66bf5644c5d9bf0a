// The save schema of the game: every stat key with its kind, bounds and default, and one typed
// property per key, through which all game code reads and writes the player's progress.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "foundation/collections/ObservableDict.h"
#include "foundation/collections/ObservableList.h"
#include "playerdata/StatKeys.h"
#include "playerdata/records/AirportMetadata.h"
#include "playerdata/records/AirportPassiveRewardData.h"
#include "playerdata/records/AirportUpgradeData.h"
#include "playerdata/records/BuildingData.h"
#include "playerdata/records/EmployeeData.h"
#include "playerdata/records/LandingGateData.h"
#include "playerdata/records/NewEmployeeData.h"
#include "playerdata/records/NextAirportAchievedData.h"
#include "playerdata/records/PilotData.h"
#include "playerdata/records/PlayTimeRewardData.h"
#include "playerdata/records/ShuttleData.h"
#include "playerdata/records/UnlockableRegion.h"
#include "playerdata/stats/StatDictionary.h"
#include "playerdata/stats/StatType.h"

namespace airport {

/// The schema and its properties are made on first use, before the store is initialised
/// (PlayerStats::Initialize(PlayerData::Stats())), and live for the whole run. Every property
/// reads with PlayerStats::Get and writes with PlayerStats::Set, so before Initialize each one
/// throws; number writes are clamped by their stat, and a write of the present value changes
/// nothing. A write reaches the device at the store's next save pass. List and dictionary
/// properties answer the live collection: change it in place; nothing replaces a whole
/// collection. Main thread only.
///
/// Once the store is initialised with this schema, the running world's ExitDateStore (added when
/// missing) reads and writes "DateOfExitGame", so the start-up component keeps the exit date here.
///
/// Legacy keys: the 34 work-speed and stamina upgrade levels and values, "NumberOfPilot",
/// "NumberOfFreePilot", "Buildings" and "HiredEmployeeData" hold progress from before airports.
/// Nothing writes them; they are read once, when the first airport's records are created.
class PlayerData {
 public:
  /// The one PlayerData object.
  [[nodiscard]] static PlayerData& Instance();
  /// The schema: key to stat, in declaration order (the store's load and save order). The store
  /// is initialised with this very dictionary and replaces value stats in it as it loads.
  [[nodiscard]] static StatDictionary& Stats();
  /// A second, empty dictionary; nothing uses it.
  [[nodiscard]] static StatDictionary& TmpStats();
  /// Raised by SetCollectedRewardedTokenAmount with the value passed in, changed or not.
  static inline engine::Event<std::int32_t> RewardedTokenAmountChanged;

  /// Makes the schema anew with every default, as at the start of the process (tests and tools;
  /// reset PlayerStats first, which still refers to the old dictionary).
  static void Reset();

  /// The ticket balance.
  [[nodiscard]] std::int32_t GetCollectedTicketAmount() const { return CollectedTicketAmount(); }
  /// The rewarded-token balance.
  [[nodiscard]] std::int32_t GetCollectedRewardedTokenAmount() const { return CollectedRewardedTokenAmount(); }

  /// The ticket balance ("CollectedTicketAmount"); read through GetCollectedTicketAmount().
  void SetCollectedTicketAmount(std::int32_t value);
  /// Baggage pieces the player carries ("CollectedBaggageAmount").
  [[nodiscard]] std::int32_t CollectedBaggageAmount() const;
  void SetCollectedBaggageAmount(std::int32_t value);
  /// The player level, at least 1 ("PlayerLevel").
  [[nodiscard]] std::int32_t PlayerLevel() const;
  void SetPlayerLevel(std::int32_t value);
  /// The first level was completed ("FirstLevelCompleted").
  [[nodiscard]] bool FirstLevelCompleted() const;
  void SetFirstLevelCompleted(bool value);
  /// A vibration switch that nothing reads or writes ("Vibration").
  [[nodiscard]] bool Vibration() const;
  void SetVibration(bool value);
  /// League of the league table ("LeaderboardLeagueTypeIndex").
  [[nodiscard]] std::int32_t LeaderboardLeagueIndex() const;
  void SetLeaderboardLeagueIndex(std::int32_t value);
  /// The player's place in the league table ("LeaderboardPosition").
  [[nodiscard]] std::int32_t LeaderboardPosition() const;
  void SetLeaderboardPosition(std::int32_t value);
  /// Legacy building records, read once and emptied when the buildings take their payments over ("Buildings").
  [[nodiscard]] std::shared_ptr<ObservableList<::airport::BuildingData>> Buildings() const;
  /// Building id to tickets already paid towards it ("TicketsSpentOnBuildings").
  [[nodiscard]] std::shared_ptr<ObservableDict<std::string, std::int32_t>> TicketsSpentOnBuildings() const;
  /// Building id to bought (active) ("ActivatedBuildings").
  [[nodiscard]] std::shared_ptr<ObservableDict<std::string, bool>> ActivatedBuildings() const;
  /// Saved gate quotas ("LandingGateData").
  [[nodiscard]] std::shared_ptr<ObservableList<::airport::LandingGateData>> LandingGateData() const;
  /// Saved VIP shuttle quotas ("ShuttleData").
  [[nodiscard]] std::shared_ptr<ObservableList<::airport::ShuttleData>> ShuttleData() const;
  /// Legacy hired staff, copied once into "NewHiredEmployeeData" ("HiredEmployeeData").
  [[nodiscard]] std::shared_ptr<ObservableList<::airport::EmployeeData>> HiredEmployeeData() const;
  /// Per airport and stage: total and opened buildings ("AirportMetadata").
  [[nodiscard]] std::shared_ptr<ObservableList<::airport::AirportMetadata>> AirportMetadata() const;
  /// Per airport: offline-income state ("AirportPassiveRewardData").
  [[nodiscard]] std::shared_ptr<ObservableList<::airport::AirportPassiveRewardData>> AirportPassiveRewardData() const;
  /// Step of the main tutorial ("TutorialStep").
  [[nodiscard]] std::int32_t TutorialStep() const;
  void SetTutorialStep(std::int32_t value);
  /// The tutorial ticket pile was collected; also true once any building is bought ("IsTutorialTicketsCollected").
  [[nodiscard]] bool IsTutorialTicketsCollected() const;
  void SetIsTutorialTicketsCollected(bool value);
  /// Ticket pile id to tickets left in it ("TicketBulks").
  [[nodiscard]] std::shared_ptr<ObservableDict<std::string, std::int32_t>> TicketBulks() const;
  /// Bit mask of walkable region tags ("TraversibleBitMask").
  [[nodiscard]] std::int32_t TraversibleBitMask() const;
  void SetTraversibleBitMask(std::int32_t value);
  /// Region tags with their walkable flag ("UnlockableRegionData").
  [[nodiscard]] std::shared_ptr<ObservableList<::airport::UnlockableRegion>> UnlockableRegionData() const;
  /// Haptics switch ("HapticEnabled").
  [[nodiscard]] bool HapticEnabled() const;
  void SetHapticEnabled(bool value);
  /// The stray pet was adopted ("IsPetAdopted").
  [[nodiscard]] bool IsPetAdopted() const;
  void SetIsPetAdopted(bool value);
  /// Play seconds counted towards the pet's appearance ("PetCountDown").
  [[nodiscard]] float PetCountDown() const;
  void SetPetCountDown(float value);
  /// Seconds left of the temporary pet ("PetRemainTime").
  [[nodiscard]] float PetRemainTime() const;
  void SetPetRemainTime(float value);
  /// The pet adoption popup was shown ("IsPetPopupShown").
  [[nodiscard]] bool IsPetPopupShown() const;
  void SetIsPetPopupShown(bool value);
  /// Baggage-collect tutorial done ("BaggageCollectTutorialCompleted").
  [[nodiscard]] bool BaggageCollectTutorialCompleted() const;
  void SetBaggageCollectTutorialCompleted(bool value);
  /// Baggage-drop tutorial done ("BaggageDropTutorialCompleted").
  [[nodiscard]] bool BaggageDropTutorialCompleted() const;
  void SetBaggageDropTutorialCompleted(bool value);
  /// The first flight was completed ("FirstFlightComplete").
  [[nodiscard]] bool FirstFlightComplete() const;
  void SetFirstFlightComplete(bool value);
  /// The rewarded profit boost is running ("IsProfitRewardedActivated").
  [[nodiscard]] bool IsProfitRewardedActivated() const;
  void SetIsProfitRewardedActivated(bool value);
  /// Hired staff per airport ("NewHiredEmployeeData").
  [[nodiscard]] std::shared_ptr<ObservableList<::airport::NewEmployeeData>> NewHiredEmployeeData() const;
  /// Seconds left of the profit boost ("RemainProfitRewardedTimeBySecond").
  [[nodiscard]] float RemainProfitRewardedTimeBySecond() const;
  void SetRemainProfitRewardedTimeBySecond(float value);
  /// Total seconds of the running profit boost ("ProfitTotalTimeBySecond").
  [[nodiscard]] float ProfitTotalTimeBySecond() const;
  void SetProfitTotalTimeBySecond(float value);
  /// Local time the application last quit ("DateOfExitGame").
  [[nodiscard]] Date DateOfExitGame() const;
  void SetDateOfExitGame(Date value);
  /// The quest-claim tutorial was played ("QuestClaimTutorialPlayed").
  [[nodiscard]] bool QuestClaimTutorialPlayed() const;
  void SetQuestClaimTutorialPlayed(bool value);
  /// Time the daily reward was last collected ("DailyCollectDateTime").
  [[nodiscard]] Date DailyRewardedCollectedDateTime() const;
  void SetDailyRewardedCollectedDateTime(Date value);
  /// Day of the daily calendar last collected ("DailyRewardedLastCollectedDay").
  [[nodiscard]] std::int32_t DailyRewardedLastCollectedDay() const;
  void SetDailyRewardedLastCollectedDay(std::int32_t value);
  /// Week of the daily calendar ("DailyRewardedWeekNumber").
  [[nodiscard]] std::int32_t DailyRewardedWeekNumber() const;
  void SetDailyRewardedWeekNumber(std::int32_t value);
  /// Calendar day to its saved ticket amount ("DailyRewardedDayDataList").
  [[nodiscard]] std::shared_ptr<ObservableDict<std::int32_t, float>> DailyRewardedDayDataList() const;
  /// Index of the current mission ("MissionStep").
  [[nodiscard]] std::int32_t MissionStep() const;
  void SetMissionStep(std::int32_t value);
  /// Progress of the current mission ("MissionProgress").
  [[nodiscard]] std::int32_t MissionProgress() const;
  void SetMissionProgress(std::int32_t value);
  /// The mission chain was set up ("IsMissionInit").
  [[nodiscard]] bool IsMissionInit() const;
  void SetIsMissionInit(bool value);
  /// Nothing reads or writes it ("MissionSystemEnabled").
  [[nodiscard]] bool MissionSystemEnabled() const;
  void SetMissionSystemEnabled(bool value);
  /// Legacy upgrade level ("CheckInWorkSpeedUpgradeLevel").
  [[nodiscard]] std::int32_t CheckInWorkSpeedUpgradeLevel() const;
  void SetCheckInWorkSpeedUpgradeLevel(std::int32_t value);
  /// Legacy upgrade value ("CheckInWorkSpeedUpgradeValue").
  [[nodiscard]] float CheckInWorkSpeedUpgradeValue() const;
  void SetCheckInWorkSpeedUpgradeValue(float value);
  /// Legacy upgrade level ("SecurityWorkSpeedUpgradeLevel").
  [[nodiscard]] std::int32_t SecurityWorkSpeedUpgradeLevel() const;
  void SetSecurityWorkSpeedUpgradeLevel(std::int32_t value);
  /// Tickets waiting in the tip box ("TipBoxTicket").
  [[nodiscard]] std::int32_t TipBoxTicket() const;
  void SetTipBoxTicket(std::int32_t value);
  /// Legacy upgrade value ("SecurityWorkSpeedUpgradeValue").
  [[nodiscard]] float SecurityWorkSpeedUpgradeValue() const;
  void SetSecurityWorkSpeedUpgradeValue(float value);
  /// Legacy upgrade level ("GateWorkSpeedUpgradeLevel").
  [[nodiscard]] std::int32_t GateWorkSpeedUpgradeLevel() const;
  void SetGateWorkSpeedUpgradeLevel(std::int32_t value);
  /// Legacy upgrade value ("GateWorkSpeedUpgradeValue").
  [[nodiscard]] float GateWorkSpeedUpgradeValue() const;
  void SetGateWorkSpeedUpgradeValue(float value);
  /// Legacy upgrade level ("PilotWorkSpeedUpgradeLevel").
  [[nodiscard]] std::int32_t PilotWorkSpeedUpgradeLevel() const;
  void SetPilotWorkSpeedUpgradeLevel(std::int32_t value);
  /// Legacy upgrade value ("PilotWorkSpeedUpgradeValue").
  [[nodiscard]] float PilotWorkSpeedUpgradeValue() const;
  void SetPilotWorkSpeedUpgradeValue(float value);
  /// Legacy upgrade level ("BurgerShopWorkSpeedUpgradeLevel").
  [[nodiscard]] std::int32_t BurgerShopWorkSpeedUpgradeLevel() const;
  void SetBurgerShopWorkSpeedUpgradeLevel(std::int32_t value);
  /// Legacy upgrade value ("BurgerShopWorkSpeedUpgradeValue").
  [[nodiscard]] float BurgerShopWorkSpeedUpgradeValue() const;
  void SetBurgerShopWorkSpeedUpgradeValue(float value);
  /// Legacy upgrade level ("CoffeeShopWorkSpeedUpgradeLevel").
  [[nodiscard]] std::int32_t CoffeeShopWorkSpeedUpgradeLevel() const;
  void SetCoffeeShopWorkSpeedUpgradeLevel(std::int32_t value);
  /// Legacy upgrade value ("CoffeeShopWorkSpeedUpgradeValue").
  [[nodiscard]] float CoffeeShopWorkSpeedUpgradeValue() const;
  void SetCoffeeShopWorkSpeedUpgradeValue(float value);
  /// Legacy upgrade level ("ShutterWorkSpeedUpgradeLevel").
  [[nodiscard]] std::int32_t ShutterWorkSpeedUpgradeLevel() const;
  void SetShutterWorkSpeedUpgradeLevel(std::int32_t value);
  /// Legacy upgrade value ("ShutterWorkSpeedUpgradeValue").
  [[nodiscard]] float ShutterWorkSpeedUpgradeValue() const;
  void SetShutterWorkSpeedUpgradeValue(float value);
  /// Legacy upgrade level ("FreeShopWorkSpeedUpgradeLevel").
  [[nodiscard]] std::int32_t FreeShopWorkSpeedUpgradeLevel() const;
  void SetFreeShopWorkSpeedUpgradeLevel(std::int32_t value);
  /// Legacy upgrade value ("FreeShopWorkSpeedUpgradeValue").
  [[nodiscard]] float FreeShopWorkSpeedUpgradeValue() const;
  void SetFreeShopWorkSpeedUpgradeValue(float value);
  /// Legacy upgrade level ("ClothingStoreWorkSpeedUpgradeLevel").
  [[nodiscard]] std::int32_t ClothingStoreWorkSpeedUpgradeLevel() const;
  void SetClothingStoreWorkSpeedUpgradeLevel(std::int32_t value);
  /// Legacy upgrade value ("ClothingStoreWorkSpeedUpgradeValue").
  [[nodiscard]] float ClothingStoreWorkSpeedUpgradeValue() const;
  void SetClothingStoreWorkSpeedUpgradeValue(float value);
  /// Legacy upgrade level ("CheckInStaminaUpgradeLevel").
  [[nodiscard]] std::int32_t CheckInStaminaUpgradeLevel() const;
  void SetCheckInStaminaUpgradeLevel(std::int32_t value);
  /// Legacy upgrade value ("CheckInStaminaUpgradeValue").
  [[nodiscard]] float CheckInStaminaUpgradeValue() const;
  void SetCheckInStaminaUpgradeValue(float value);
  /// Legacy upgrade level ("SecurityStaminaUpgradeLevel").
  [[nodiscard]] std::int32_t SecurityStaminaUpgradeLevel() const;
  void SetSecurityStaminaUpgradeLevel(std::int32_t value);
  /// Legacy upgrade value ("SecurityStaminaUpgradeValue").
  [[nodiscard]] float SecurityStaminaUpgradeValue() const;
  void SetSecurityStaminaUpgradeValue(float value);
  /// Legacy upgrade level ("GateStaminaUpgradeLevel").
  [[nodiscard]] std::int32_t GateStaminaUpgradeLevel() const;
  void SetGateStaminaUpgradeLevel(std::int32_t value);
  /// Legacy upgrade value ("GateStaminaUpgradeValue").
  [[nodiscard]] float GateStaminaUpgradeValue() const;
  void SetGateStaminaUpgradeValue(float value);
  /// Legacy upgrade level ("BurgerShopStaminaUpgradeLevel").
  [[nodiscard]] std::int32_t BurgerShopStaminaUpgradeLevel() const;
  void SetBurgerShopStaminaUpgradeLevel(std::int32_t value);
  /// Legacy upgrade value ("BurgerShopStaminaUpgradeValue").
  [[nodiscard]] float BurgerShopStaminaUpgradeValue() const;
  void SetBurgerShopStaminaUpgradeValue(float value);
  /// Legacy upgrade level ("CoffeeShopStaminaUpgradeLevel").
  [[nodiscard]] std::int32_t CoffeeShopStaminaUpgradeLevel() const;
  void SetCoffeeShopStaminaUpgradeLevel(std::int32_t value);
  /// Legacy upgrade value ("CoffeeShopStaminaUpgradeValue").
  [[nodiscard]] float CoffeeShopStaminaUpgradeValue() const;
  void SetCoffeeShopStaminaUpgradeValue(float value);
  /// Legacy upgrade level ("ShutterStaminaUpgradeLevel").
  [[nodiscard]] std::int32_t ShutterStaminaUpgradeLevel() const;
  void SetShutterStaminaUpgradeLevel(std::int32_t value);
  /// Legacy upgrade value ("ShutterStaminaUpgradeValue").
  [[nodiscard]] float ShutterStaminaUpgradeValue() const;
  void SetShutterStaminaUpgradeValue(float value);
  /// Legacy upgrade level ("FreeShopStaminaUpgradeLevel").
  [[nodiscard]] std::int32_t FreeShopStaminaUpgradeLevel() const;
  void SetFreeShopStaminaUpgradeLevel(std::int32_t value);
  /// Legacy upgrade value ("FreeShopStaminaUpgradeValue").
  [[nodiscard]] float FreeShopStaminaUpgradeValue() const;
  void SetFreeShopStaminaUpgradeValue(float value);
  /// Legacy upgrade level ("ClothingStoreStaminaUpgradeLevel").
  [[nodiscard]] std::int32_t ClothingStoreStaminaUpgradeLevel() const;
  void SetClothingStoreStaminaUpgradeLevel(std::int32_t value);
  /// Legacy upgrade value ("ClothingStoreStaminaUpgradeValue").
  [[nodiscard]] float ClothingStoreStaminaUpgradeValue() const;
  void SetClothingStoreStaminaUpgradeValue(float value);
  /// Legacy pilot count ("NumberOfPilot").
  [[nodiscard]] std::int32_t NumberOfPilot() const;
  void SetNumberOfPilot(std::int32_t value);
  /// Legacy free-pilot count ("NumberOfFreePilot").
  [[nodiscard]] std::int32_t NumberOfFreePilot() const;
  void SetNumberOfFreePilot(std::int32_t value);
  /// Manager station id to seconds of work left ("EmployeeManagerStationDict").
  [[nodiscard]] std::shared_ptr<ObservableDict<std::string, float>> EmployeeManagerStationDict() const;
  /// Manager station id to active ("EmployeeManagerStationStatus").
  [[nodiscard]] std::shared_ptr<ObservableDict<std::string, bool>> EmployeeManagerStationStatus() const;
  /// Airport id to progress of its buy trigger ("NewAirPortList").
  [[nodiscard]] std::shared_ptr<ObservableDict<std::string, std::int32_t>> NewAirPortList() const;
  /// Airport the player was last in ("LastOccupiedAirport").
  [[nodiscard]] std::int32_t LastOccupiedAirport() const;
  void SetLastOccupiedAirport(std::int32_t value);
  /// Per airport: the next airport was reached ("NextAirportAchieved").
  [[nodiscard]] std::shared_ptr<ObservableList<::airport::NextAirportAchievedData>> NextAirportAchieved() const;
  /// Nothing reads or writes it ("GingerRemainedDuration").
  [[nodiscard]] float GingerRemainedDuration() const;
  void SetGingerRemainedDuration(float value);
  /// The rideable mount was claimed ("ClaimedGinger").
  [[nodiscard]] bool ClaimedGinger() const;
  void SetClaimedGinger(bool value);
  /// The catering-truck tutorial is done ("TruckTutorialCompleted").
  [[nodiscard]] bool TruckTutorialCompleted() const;
  void SetTruckTutorialCompleted(bool value);
  /// Catering is unlocked ("CateringUnlocked").
  [[nodiscard]] bool CateringUnlocked() const;
  void SetCateringUnlocked(bool value);
  /// The first restaurant or store customer was shown ("FirstCustomerShown").
  [[nodiscard]] bool FirstCustomerShown() const;
  void SetFirstCustomerShown(bool value);
  /// The VIP area is unlocked ("VIPUnlocked").
  [[nodiscard]] bool VIPUnlocked() const;
  void SetVIPUnlocked(bool value);
  /// Nothing reads or writes it ("FreeAutoPilotClaimed").
  [[nodiscard]] bool FreeAutoPilotClaimed() const;
  void SetFreeAutoPilotClaimed(bool value);
  /// Free-shop goods the player carries ("CollectedFreeShopItemAmount").
  [[nodiscard]] std::int32_t CollectedFreeShopItemAmount() const;
  void SetCollectedFreeShopItemAmount(std::int32_t value);
  /// The stores are unlocked ("StoresUnlocked").
  [[nodiscard]] bool StoresUnlocked() const;
  void SetStoresUnlocked(bool value);
  /// Per airport: pilots and free pilots ("PilotData").
  [[nodiscard]] std::shared_ptr<ObservableList<::airport::PilotData>> PilotData() const;
  /// Per airport: upgrade levels and values ("AirportUpgradeData").
  [[nodiscard]] std::shared_ptr<ObservableList<::airport::AirportUpgradeData>> AirportUpgradeData() const;
  /// Airports for which the airport-change report was sent ("ZoneChangeEventTriggeredData").
  [[nodiscard]] std::shared_ptr<ObservableList<std::string>> ZoneChangeEventTriggeredData() const;
  /// Seconds left on the bus door timer ("RemainRagdollBusTimeBySecond").
  [[nodiscard]] float RemainRagdollBusTimeBySecond() const;
  void SetRemainRagdollBusTimeBySecond(float value);
  /// The bus tutorial is done ("BusTutorialCompleted").
  [[nodiscard]] bool BusTutorialCompleted() const;
  void SetBusTutorialCompleted(bool value);
  /// The seating mini-game tutorial is done ("RagdollPlaneTutorialCompleted").
  [[nodiscard]] bool RagdollPlaneTutorialCompleted() const;
  void SetRagdollPlaneTutorialCompleted(bool value);
  /// The rewarded-token balance ("CollectedRewardedTokenAmount"); read through GetCollectedRewardedTokenAmount().
  void SetCollectedRewardedTokenAmount(std::int32_t value);
  /// Ids of unlocked skin colours ("UnlockedColors").
  [[nodiscard]] std::shared_ptr<ObservableList<std::int32_t>> UnlockedColors() const;
  /// Ids of unlocked outfits ("UnlockedOutfits").
  [[nodiscard]] std::shared_ptr<ObservableList<std::int32_t>> UnlockedOutfits() const;
  /// Skin colour in use ("LastAppliedColorID").
  [[nodiscard]] std::int32_t LastAppliedColorID() const;
  void SetLastAppliedColorID(std::int32_t value);
  /// Outfit in use ("LastAppliedOutfitID").
  [[nodiscard]] std::int32_t LastAppliedOutfitID() const;
  void SetLastAppliedOutfitID(std::int32_t value);
  /// Today's free tickets were collected ("DailyFreeTicketCollected").
  [[nodiscard]] bool DailyFreeTicketCollected() const;
  void SetDailyFreeTicketCollected(bool value);
  /// Time the free tickets were collected ("DailyFreeTicketCollectedDateTime").
  [[nodiscard]] Date DailyFreeTicketCollectedDateTime() const;
  void SetDailyFreeTicketCollectedDateTime(Date value);
  /// The play-time reward being earned ("PlayTimeRewardActiveKey").
  [[nodiscard]] std::int32_t PlayTimeRewardActiveKey() const;
  void SetPlayTimeRewardActiveKey(std::int32_t value);
  /// The play-time rewards were set up ("IsPlayTimeRewardInit").
  [[nodiscard]] bool IsPlayTimeRewardInit() const;
  void SetIsPlayTimeRewardInit(bool value);
  /// Play seconds counted towards the play-time reward ("PlayTimeRewardedPlaySeconds").
  [[nodiscard]] float PlayTimeRewardedPlaySeconds() const;
  void SetPlayTimeRewardedPlaySeconds(float value);
  /// Music mute switch ("IsMusicMuted").
  [[nodiscard]] bool IsMusicMuted() const;
  void SetIsMusicMuted(bool value);
  /// Sound-effects mute switch ("IsSFXMuted").
  [[nodiscard]] bool IsSFXMuted() const;
  void SetIsSFXMuted(bool value);
  /// The two mute switches were set once from their remote defaults ("SoundInitialized").
  [[nodiscard]] bool SoundInitialized() const;
  void SetSoundInitialized(bool value);
  /// Play-time reward key to its state ("PlayTimeRewardDict").
  [[nodiscard]] std::shared_ptr<ObservableDict<std::int32_t, std::shared_ptr<::airport::PlayTimeRewardData>>>
  PlayTimeRewardDict() const;
  /// Times the interstitial reward was doubled ("DoubleRewardCounter").
  [[nodiscard]] std::int32_t DoubleRewardCounter() const;
  void SetDoubleRewardCounter(std::int32_t value);
  /// Day counter of the day-summary popup ("Day").
  [[nodiscard]] std::int32_t Day() const;
  void SetDay(std::int32_t value);
  /// Flights counted for the day summary ("FlightCount").
  [[nodiscard]] std::int32_t FlightCount() const;
  void SetFlightCount(std::int32_t value);
  /// Passengers counted for the day summary ("PassengerCount").
  [[nodiscard]] std::int32_t PassengerCount() const;
  void SetPassengerCount(std::int32_t value);

  PlayerData(const PlayerData&) = delete;
  PlayerData& operator=(const PlayerData&) = delete;

 private:
  friend struct PlayerDataState;
  PlayerData() = default;
  [[nodiscard]] std::int32_t CollectedTicketAmount() const;
  [[nodiscard]] std::int32_t CollectedRewardedTokenAmount() const;
};

}  // namespace airport
