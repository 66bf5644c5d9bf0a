/*
 * Gathers the whole game's component types into one registry and puts the game's static state back
 * to its starting point. Registration runs down one list grouped by area, passing the same
 * registry on to the stage, wall, flight, character and economy functions. The reset works the
 * same way, with direct calls for single classes and group functions for the rest. It is hooked
 * into the engine's static reset while this file's statics are initialised, so no call from game
 * code is needed to connect it.
 */
#include "airport/GameComponents.h"

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/game/EnvironmentController.h"
#include "airport/game/GameController.h"
#include "airport/game/InGameController.h"
#include "airport/game/LevelBehaviour.h"
#include "airport/gates/FlightComponents.h"
#include "airport/regions/AstarGridManager.h"
#include "airport/regions/AstarTriggerBehaviour.h"
#include "airport/regions/WalkableGridLayout.h"
#include "airport/stages/StageComponents.h"
#include "airport/walls/WallComponents.h"
#include "characters/CharacterComponents.h"
#include "economy/EconomyComponents.h"
#include "engine/core/StaticReset.h"
#include "minigames/switching/MiniGame.h"
#include "minigames/switching/MiniGameController.h"
#include "minigames/vip/VIPMiniGameManager.h"
#include "progression/pacing/InterstitialManager.h"
#include "progression/rewards/RewardedTokenManager.h"
#include "progression/tutorials/TutorialController.h"
#include "progression/tutorials/TutorialManagers.h"
#include "ui/audio/PassengerProcessSoundBehaviour.h"
#include "ui/camera/CameraManager.h"
#include "ui/feedback/ConfettiBehaviour.h"
#include "ui/feedback/CrossfadeBehaviour.h"
#include "ui/feedback/HapticController.h"
#include "ui/hud/BuildingUIElement.h"
#include "ui/hud/InGamePanel.h"
#include "ui/hud/RewardedProfitElement.h"
#include "ui/navigation/ContentManagerBase.h"
#include "ui/navigation/PanelManager.h"
#include "ui/navigation/PopupManager.h"
#include "ui/rewarded/RewardedButtonBehaviour.h"

namespace airport {

// A component that level content names has to be in this list or in one of the group functions
// called from it. The registry is the only thing written here, and no component is created.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
  // Level and airport.
  registry.Register<GameController>();
  registry.Register<InGameController>();
  registry.Register<LevelBehaviour>();
  registry.Register<EnvironmentController>();
  registry.Register<EnvironmentManager>();
  registry.Register<GingerManager>();
  registry.Register<PopulationManager>();
  registry.Register<GingerZoneBehaviour>();
  registry.Register<AstarGridManager>();
  registry.Register<AstarTriggerBehaviour>();
  registry.Register<WalkableGridLayout>();
  RegisterStageComponents(registry);
  RegisterWallComponents(registry);
  RegisterFlightComponents(registry);
  RegisterCharacterComponents(registry);
  RegisterEconomyComponents(registry);
  // Interface.
  registry.Register<PassengerProcessSoundBehaviour>();
  registry.Register<CameraManager>();
  registry.Register<PanelManager>();
  registry.Register<PopupManager>();
  registry.Register<CrossfadeBehaviour>();
  registry.Register<ConfettiBehaviour>();
  registry.Register<HapticController>();
  registry.Register<InGamePanel>();
  registry.Register<BuildingUIElement>();
  registry.Register<RewardedProfitElement>();
  registry.Register<RewardedButtonBehaviour>();
  // Progression.
  registry.Register<InterstitialManager>();
  registry.Register<RewardedTokenManager>();
  registry.Register<TutorialController>();
  registry.Register<MainTutorialManager>();
  registry.Register<ShopTutorialManager>();
  registry.Register<VIPTutorialManager>();
  registry.Register<CateringTutorialManager>();
  // Mini-games.
  registry.Register<MiniGameController>();
  registry.Register<AirportMiniGame>();
  registry.Register<FlightMiniGame>();
  registry.Register<RagdollMiniGame>();
  registry.Register<VIPMiniGameManager>();
}

// Subscribers and flags held in statics outlive the world that set them, so without this a second
// run in the same process would start with those of the first. A class whose header carries
// ENGINE_STATIC_RESET, such as BaggageDropPointBehaviour, brings its own hook and is not listed
// here.
void ResetGameStatics() {
  ResetStageStatics();
  GameController::ResetStatics();
  InGameController::ResetStatics();
  LevelBehaviour::ResetStatics();
  AstarGridManager::ResetStatics();
  // ContentManagerBase is reset here although it is not registered above: its statics need
  // clearing even though content does not name it in this list.
  ContentManagerBase::ResetStatics();
  ConfettiBehaviour::ResetStatics();
  MiniGameController::ResetStatics();
  VIPMiniGameManager::ResetStatics();
  ResetCharacterStatics();
  ResetEconomyStatics();
}

// The game's statics join the reset of all statics as one hook, until each class registers its own.
[[maybe_unused]] const bool kGameStaticsRegistered = engine::RegisterStaticReset("Game", &ResetGameStatics);

}  // namespace airport
