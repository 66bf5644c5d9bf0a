/*
 * Hands the component types of the progression to a registry supplied by the caller, in one
 * function that makes one templated call per type. The includes bring in the class definitions
 * those calls are instantiated with, so a component needs both its header here and its own call
 * below. The calls run straight through with no condition, and none uses the result of another.
 * Nothing is kept between runs; whatever is recorded lives in the registry.
 */
#include "progression/ProgressionComponents.h"

#include "progression/league/CountryFlagsContainer.h"
#include "progression/league/LeaderboardCompetitorElement.h"
#include "progression/league/LeaderboardCompetitorsFrame.h"
#include "progression/league/LeaderboardDatabase.h"
#include "progression/league/LeaderboardLeagueIndicatorElement.h"
#include "progression/league/LeaderboardTableElement.h"
#include "progression/missions/MissionBuilding.h"
#include "progression/missions/MissionClean.h"
#include "progression/missions/MissionData.h"
#include "progression/missions/MissionDrive.h"
#include "progression/missions/MissionHireEmployee.h"
#include "progression/missions/MissionPassenger.h"
#include "progression/missions/MissionRestaurantInventory.h"
#include "progression/missions/MissionTicket.h"
#include "progression/missions/MissionUpgradeEmployee.h"
#include "progression/missions/QuestIndicatorManager.h"
#include "progression/missions/QuestManager.h"
#include "progression/pacing/InterstitialChest.h"
#include "progression/pacing/InterstitialChestManager.h"
#include "progression/pacing/InterstitialChestMovingCoinsController.h"
#include "progression/pacing/InterstitialManager.h"
#include "progression/pacing/NewInterstitialDaySystemManager.h"
#include "progression/pacing/NewInterstitialDaySystemPopup.h"
#include "progression/pacing/NewInterstitialPopup.h"
#include "progression/rewards/ChestBehaviour.h"
#include "progression/rewards/ChestManager.h"
#include "progression/rewards/ChestZoneBehaviour.h"
#include "progression/rewards/DailyPopUpUIElement.h"
#include "progression/rewards/DailyRewardedButtonElement.h"
#include "progression/rewards/DailyRewardedKinds.h"
#include "progression/rewards/DailyRewardedManager.h"
#include "progression/rewards/DailyRewardedPopUp.h"
#include "progression/rewards/DailyRewardedSO.h"
#include "progression/rewards/DailyTicketButtonElement.h"
#include "progression/rewards/DailyTicketManager.h"
#include "progression/rewards/DropChestPopUp.h"
#include "progression/rewards/PlayTimeButtonElement.h"
#include "progression/rewards/PlayTimePopup.h"
#include "progression/rewards/PlayTimeRewardManager.h"
#include "progression/rewards/PlayTimeRewardSO.h"
#include "progression/rewards/PlayTimeRewardSkin.h"
#include "progression/rewards/RewardedTokenManager.h"
#include "progression/rewards/ScreenDetectionBehaviour.h"
#include "progression/rewards/SkinButtonElement.h"
#include "progression/rewards/SkinDataColor.h"
#include "progression/rewards/SkinDataOutfit.h"
#include "progression/rewards/SkinManager.h"
#include "progression/rewards/SkinPopup.h"
#include "progression/rewards/SkinTabElement.h"
#include "progression/tutorials/ClaimTutorial.h"
#include "progression/tutorials/DragTutorial.h"
#include "progression/tutorials/HoldTutorial.h"
#include "progression/tutorials/TapTutorial.h"
#include "progression/tutorials/TutorialController.h"
#include "progression/tutorials/TutorialManagers.h"

namespace airport {

// The type is passed only as a template argument, with no name or instance beside it, so whatever
// the registry needs to know must come from the class itself. Including a header registers
// nothing: a class without a call here is not registered by this function. There is no guard
// against a second run, which would hand the same registry every type again.
void RegisterProgressionComponents(engine::ComponentRegistry& registry) {
  // No exception is caught here. If a call threw, the types above it would already have been
  // handed over and those below it would not.
  registry.Register<CountryFlagsContainer>();
  registry.Register<LeaderboardCompetitorElement>();
  registry.Register<LeaderboardCompetitorsFrame>();
  registry.Register<LeaderboardDatabase>();
  registry.Register<LeaderboardLeagueIndicatorElement>();
  registry.Register<LeaderboardTableElement>();
  registry.Register<InterstitialManager>();
  registry.Register<NewInterstitialPopup>();
  registry.Register<NewInterstitialDaySystemManager>();
  registry.Register<NewInterstitialDaySystemPopup>();
  registry.Register<InterstitialChestManager>();
  registry.Register<InterstitialChest>();
  registry.Register<InterstitialChestMovingCoinsController>();
  registry.Register<RewardedTokenManager>();
  registry.Register<DailyTicketManager>();
  registry.Register<DailyTicketButtonElement>();
  // The two skin data classes are separate types to the registry, so each has its own call; a
  // further one would need its own as well.
  registry.Register<SkinDataColor>();
  registry.Register<SkinDataOutfit>();
  registry.Register<SkinManager>();
  registry.Register<SkinPopup>();
  registry.Register<SkinTabElement>();
  registry.Register<SkinButtonElement>();
  registry.Register<PlayTimeRewardSO>();
  registry.Register<PlayTimeRewardManager>();
  registry.Register<PlayTimeRewardSkin>();
  registry.Register<PlayTimePopup>();
  registry.Register<PlayTimeButtonElement>();
  registry.Register<ScreenDetectionBehaviour>();
  registry.Register<ChestManager>();
  registry.Register<ChestBehaviour>();
  registry.Register<ChestZoneBehaviour>();
  registry.Register<DropChestPopUp>();
  registry.Register<DailyRewardedSO>();
  // These four classes have no header named after them in the include list, unlike most of the
  // others, so a search for one by file name will not find it. Each is registered as a concrete
  // class, because a template argument names exactly one type and does not cover classes derived
  // from it.
  registry.Register<DailyRewardedTicket>();
  registry.Register<DailyRewardedToken>();
  registry.Register<DailyRewardedProfit>();
  registry.Register<DailyRewardedGinger>();
  registry.Register<DailyRewardedManager>();
  registry.Register<DailyRewardedPopUp>();
  registry.Register<DailyPopUpUIElement>();
  registry.Register<DailyRewardedButtonElement>();
  registry.Register<TutorialController>();
  registry.Register<TapTutorial>();
  registry.Register<HoldTutorial>();
  registry.Register<DragTutorial>();
  registry.Register<ClaimTutorial>();
  // The six tutorial managers also lack headers of their own name in the include list. A new
  // manager has to be added here by hand, since nothing in this function discovers classes.
  registry.Register<MainTutorialManager>();
  registry.Register<ShopTutorialManager>();
  registry.Register<VIPTutorialManager>();
  registry.Register<CateringTutorialManager>();
  registry.Register<BusTutorialManager>();
  registry.Register<BaggageTutorialManager>();
  registry.Register<MissionData>();
  registry.Register<QuestManager>();
  registry.Register<QuestIndicatorManager>();
  // The mission kinds are listed one by one for the same reason as the daily rewards: registering
  // MissionData does not bring any other mission class with it. A new kind takes an include above
  // and a call here.
  registry.Register<MissionBuilding>();
  registry.Register<MissionTicket>();
  registry.Register<MissionPassenger>();
  registry.Register<MissionHireEmployee>();
  registry.Register<MissionUpgradeEmployee>();
  registry.Register<MissionDrive>();
  registry.Register<MissionClean>();
  registry.Register<MissionRestaurantInventory>();
}

}  // namespace airport
