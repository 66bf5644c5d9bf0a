/*
 * Enters the UI side's component types, from sounds and cameras to popups and debug helpers, in a
 * component registry passed in by the caller. Its one function makes one Register call per type,
 * keeps no state and creates no component itself. The type is a template argument, so a header
 * included here has to declare it. A new component therefore takes two edits, the include and the
 * Register line; with only the first, the file still compiles and the type is left out of the
 * registry without a word.
 */
#include "ui/UiComponents.h"

#include "ui/audio/AmbientSoundBehaviour.h"
#include "ui/audio/AudioInformation.h"
#include "ui/audio/AudioManager.h"
#include "ui/audio/DoorSoundBehaviour.h"
#include "ui/audio/EnvironmentSoundBehaviour.h"
#include "ui/audio/MusicBehaviour.h"
#include "ui/audio/PassengerProcessSoundBehaviour.h"
#include "ui/audio/PlayerFootSoundBehaviour.h"
#include "ui/audio/PlayerOriginSoundBehaviour.h"
#include "ui/audio/RagdollSoundBehaviour.h"
#include "ui/audio/RestaurantInventorySoundBehaviour.h"
#include "ui/audio/ShuttleSFXBehaviour.h"
#include "ui/audio/TicketSpentSFXBehaviour.h"
#include "ui/audio/TriggerSoundBehaviour.h"
#include "ui/audio/UISoundBehaviour.h"
#include "ui/camera/CameraManager.h"
#include "ui/camera/RenderTextureController.h"
#include "ui/camera/TextureRenderCamBehaviour.h"
#include "ui/debug/DeveloperOptions.h"
#include "ui/debug/EmptyComponents.h"
#include "ui/debug/FakeCursor.h"
#include "ui/debug/IDChecker.h"
#include "ui/debug/TestScript.h"
#include "ui/feedback/AdoptPetPopup.h"
#include "ui/feedback/ConfettiBehaviour.h"
#include "ui/feedback/CrossfadeBehaviour.h"
#include "ui/feedback/HapticController.h"
#include "ui/feedback/Palette.h"
#include "ui/feedback/PetBehaviour.h"
#include "ui/feedback/RadialProgressbarBehaviour.h"
#include "ui/hud/AutoPilotButtonElement.h"
#include "ui/hud/BannerBackgroundElement.h"
#include "ui/hud/BuildingUIElement.h"
#include "ui/hud/CurrencyElement.h"
#include "ui/hud/DebuggerModeElement.h"
#include "ui/hud/FlightPanel.h"
#include "ui/hud/GameOverPanel.h"
#include "ui/hud/GingerCooldownElement.h"
#include "ui/hud/HomeButtonElement.h"
#include "ui/hud/InGamePanel.h"
#include "ui/hud/LoadingPanel.h"
#include "ui/hud/MovingCoinAnimator.h"
#include "ui/hud/MultiplyElement.h"
#include "ui/hud/PetStayTimerElement.h"
#include "ui/hud/QuestPanel.h"
#include "ui/hud/RagdollPanel.h"
#include "ui/hud/RewardedProfitElement.h"
#include "ui/hud/RewardedTokenCurrencyElement.h"
#include "ui/hud/SkinPopupButtonElement.h"
#include "ui/hud/StorePopUpButtonElement.h"
#include "ui/hud/SuccessWordsElement.h"
#include "ui/hud/TopLeftGroupElement.h"
#include "ui/hud/UnlockedAreaElement.h"
#include "ui/hud/UnlockedSpriteBehaviour.h"
#include "ui/hud/UnlockedSpriteCoinAnimator.h"
#include "ui/hud/WelcomeBackPopUpButtonElement.h"
#include "ui/navigation/AsyncPopupView.h"
#include "ui/navigation/BlackenManager.h"
#include "ui/navigation/OverlayManager.h"
#include "ui/navigation/OverlayView.h"
#include "ui/navigation/PanelManager.h"
#include "ui/navigation/PanelView.h"
#include "ui/navigation/PopupManager.h"
#include "ui/navigation/PopupView.h"
#include "ui/popups/BuyAirportPopup.h"
#include "ui/popups/GingerPopup.h"
#include "ui/popups/HireButtonElement.h"
#include "ui/popups/NoInternetPopup.h"
#include "ui/popups/RestaurantHireButtonElement.h"
#include "ui/popups/RestaurantUpgradeButtonElement.h"
#include "ui/popups/RestaurantUpgradePopUp.h"
#include "ui/popups/SettingsPopup.h"
#include "ui/popups/StoreHireButtonElement.h"
#include "ui/popups/StoreUpgradeButtonElement.h"
#include "ui/popups/StoreUpgradePopUp.h"
#include "ui/popups/UpgradeButtonElement.h"
#include "ui/popups/UpgradePopUp.h"
#include "ui/popups/WelcomeBackPopUp.h"
#include "ui/popups/WelcomeBackPopUpAirport.h"
#include "ui/rewarded/RewardedButtonBehaviour.h"
#include "ui/templates/AdsNotReadyOverlay.h"
#include "ui/templates/ConsentOverlay.h"
#include "ui/templates/IDFAAuthorizationOverlay.h"
#include "ui/templates/LoadingOverlay.h"
#include "ui/templates/NoInternetOverlay.h"
#include "ui/templates/QorButton.h"
#include "ui/templates/UpdateRequiredPopup.h"
#include "ui/world/BusDoorUIElement.h"
#include "ui/world/GateQuotaUIElement.h"
#include "ui/world/PilotDoorUIElement.h"
#include "ui/world/ShuttleUIElement.h"

namespace airport {

// The calls run straight through with no condition, so debug, consent and platform-specific types
// are registered in every build that calls this. Each type stands in the list once. The order
// follows neither the includes nor the alphabet, so search for a name before adding it.
void RegisterUiComponents(engine::ComponentRegistry& registry) {
  // The sound types, up to PassengerProcessSoundBehaviour, come from ui/audio.
  registry.Register<AudioInformation>();
  registry.Register<AudioManager>();
  registry.Register<AmbientSoundBehaviour>();
  registry.Register<EnvironmentSoundBehaviour>();
  registry.Register<DoorSoundBehaviour>();
  registry.Register<MusicBehaviour>();
  registry.Register<PlayerFootSoundBehaviour>();
  registry.Register<PlayerOriginSoundBehaviour>();
  registry.Register<RagdollSoundBehaviour>();
  registry.Register<RestaurantInventorySoundBehaviour>();
  registry.Register<ShuttleSFXBehaviour>();
  registry.Register<TicketSpentSFXBehaviour>();
  registry.Register<TriggerSoundBehaviour>();
  registry.Register<UISoundBehaviour>();
  registry.Register<PassengerProcessSoundBehaviour>();
  // The three camera types, all from ui/camera.
  registry.Register<CameraManager>();
  registry.Register<RenderTextureController>();
  registry.Register<TextureRenderCamBehaviour>();
  // Navigation: managers and views for panels, popups and overlays. The views are registered as
  // types of their own, beside the concrete panels and popups further down.
  registry.Register<PanelManager>();
  registry.Register<PopupManager>();
  registry.Register<OverlayManager>();
  registry.Register<PopupView>();
  registry.Register<AsyncPopupView>();
  registry.Register<OverlayView>();
  registry.Register<PanelView>();
  registry.Register<BlackenManager>();
  // Effects and helpers from ui/feedback. Two more types of that folder, PetBehaviour and
  // AdoptPetPopup, are registered among the HUD elements below.
  registry.Register<CrossfadeBehaviour>();
  registry.Register<ConfettiBehaviour>();
  registry.Register<HapticController>();
  registry.Register<RadialProgressbarBehaviour>();
  registry.Register<Palette>();
  // From here to DebuggerModeElement nearly all types are from ui/hud. LoadingPanel is a panel and
  // a different type from the LoadingOverlay registered later.
  registry.Register<InGamePanel>();
  registry.Register<GameOverPanel>();
  registry.Register<LoadingPanel>();
  registry.Register<FlightPanel>();
  registry.Register<RagdollPanel>();
  registry.Register<TopLeftGroupElement>();
  registry.Register<CurrencyElement>();
  registry.Register<RewardedTokenCurrencyElement>();
  // Not to be mixed up with UnlockedSpriteCoinAnimator a few lines down: the two are separate
  // types with separate headers.
  registry.Register<MovingCoinAnimator>();
  registry.Register<MultiplyElement>();
  registry.Register<QuestPanel>();
  registry.Register<UnlockedSpriteCoinAnimator>();
  registry.Register<UnlockedAreaElement>();
  registry.Register<UnlockedSpriteBehaviour>();
  registry.Register<BuildingUIElement>();
  registry.Register<RewardedProfitElement>();
  registry.Register<StorePopUpButtonElement>();
  registry.Register<AutoPilotButtonElement>();
  registry.Register<HomeButtonElement>();
  registry.Register<SkinPopupButtonElement>();
  registry.Register<PetStayTimerElement>();
  // This type and the next have their headers in ui/feedback, though they stand between HUD
  // elements here.
  registry.Register<PetBehaviour>();
  registry.Register<AdoptPetPopup>();
  registry.Register<GingerCooldownElement>();
  registry.Register<BannerBackgroundElement>();
  registry.Register<SuccessWordsElement>();
  registry.Register<DebuggerModeElement>();
  registry.Register<RewardedButtonBehaviour>();
  // The elements from ui/world: doors, gate quota and shuttle.
  registry.Register<PilotDoorUIElement>();
  registry.Register<GateQuotaUIElement>();
  registry.Register<BusDoorUIElement>();
  registry.Register<ShuttleUIElement>();
  // Popups and the buttons that go with them, mostly from ui/popups. The spelling varies between
  // Popup and PopUp, and the template argument has to match the class exactly.
  registry.Register<BuyAirportPopup>();
  registry.Register<WelcomeBackPopUp>();
  // Registered separately from WelcomeBackPopUp, since a Register call names one exact type.
  registry.Register<WelcomeBackPopUpAirport>();
  // The one type in this group whose header is in ui/hud.
  registry.Register<WelcomeBackPopUpButtonElement>();
  registry.Register<UpgradePopUp>();
  registry.Register<RestaurantUpgradePopUp>();
  registry.Register<StoreUpgradePopUp>();
  // Hire and upgrade buttons come in three pairs, plain, restaurant and store, like the three
  // upgrade popups above. A further kind would need its popup and both buttons listed.
  registry.Register<HireButtonElement>();
  registry.Register<UpgradeButtonElement>();
  registry.Register<RestaurantHireButtonElement>();
  registry.Register<RestaurantUpgradeButtonElement>();
  registry.Register<StoreHireButtonElement>();
  registry.Register<StoreUpgradeButtonElement>();
  // A popup from ui/popups; NoInternetOverlay below is another type, from ui/templates.
  registry.Register<NoInternetPopup>();
  // The window smoke test looks for an object of this type after clicking the HUD's settings
  // button.
  registry.Register<SettingsPopup>();
  registry.Register<GingerPopup>();
  // The types from ui/templates, up to QorButton: overlays, one popup and a button.
  registry.Register<LoadingOverlay>();
  registry.Register<NoInternetOverlay>();
  registry.Register<AdsNotReadyOverlay>();
  registry.Register<ConsentOverlay>();
  registry.Register<IDFAAuthorizationOverlay>();
  registry.Register<UpdateRequiredPopup>();
  registry.Register<QorButton>();
  // Debug types from ui/debug, registered like the rest with no build switch around them.
  registry.Register<DeveloperOptions>();
  registry.Register<FakeCursor>();
  registry.Register<IDChecker>();
  registry.Register<TestScript>();
  // This type and the three after it have no header of their own name in the include list, so look
  // for their declarations inside the headers that are included. Removing an include that seems
  // unused can break these lines.
  registry.Register<UIState>();
  registry.Register<InputSystemWarning>();
  registry.Register<PassengerDebugger>();
  registry.Register<PassengerDebuggerManager>();
}

}  // namespace airport
