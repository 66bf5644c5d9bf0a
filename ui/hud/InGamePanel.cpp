/*
 * Connects the display's child widgets to the player's data and to the mini-game switching
 * signals. Awake claims the static instance slot, Open writes the level and subscribes, Close
 * unsubscribes, and OnDestroy frees the slot. The remaining calls are passed on to a widget and do
 * nothing when its handle is empty. Two flags remember the last requested visibility and
 * interactability, even when the widgets they describe are absent.
 */
#include "ui/hud/InGamePanel.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/World.h"
#include "engine/devoptions/DevOptions.h"
#include "engine/ui/EventSystem.h"
#include "foundation/uihelpers/RaycastPreventer.h"
#include "minigames/switching/MiniGameController.h"
#include "playerdata/PlayerData.h"
#include "progression/pacing/InterstitialManager.h"
#include "progression/rewards/PlayTimeRewardManager.h"
#include "ui/hud/AutoPilotButtonElement.h"
#include "ui/hud/CurrencyElement.h"
#include "ui/hud/FlightPanel.h"
#include "ui/hud/HomeButtonElement.h"
#include "ui/hud/RagdollPanel.h"
#include "ui/hud/RewardedProfitElement.h"
#include "ui/hud/UnlockedAreaElement.h"
#include "ui/navigation/ContentParams.h"
#include "ui/navigation/GameContentTypes.h"
#include "ui/navigation/Nav.h"

namespace airport {
namespace {

// Finds the stat whose changes rewrite the level text; the number shown comes from
// PlayerData::PlayerLevel().
constexpr const char* kPlayerLevelKey = "PlayerLevel";
constexpr float kGreyedAlpha = 0.5f;

void SetActive(const engine::Handle<engine::GameObject>& object, bool on) {
  if (engine::GameObject* go = object.Get()) go->SetActive(on);
}

}  // namespace

// The two quest events are static and outlive the panel, so they are emptied too; otherwise
// subscribers of the previous run would still be called.
void InGamePanel::ResetStatics() {
  _instance = {};
  OpenQuestUIElementPropagation.Clear();
  CloseQuestUIElementPropagation.Clear();
}

void InGamePanel::VisitFields(engine::FieldVisitor& v) {
  PanelView::VisitFields(v);
  engine::Field(v, "_levelText", _levelText);
  engine::Field(v, "_flightOverlay", _flightOverlay);
  engine::Field(v, "_ragdollPanel", _ragdollPanel);
  engine::Field(v, "_topLeftButtonGroup", _topLeftButtonGroup);
  engine::Field(v, "_rewardedProfitElement", _rewardedProfitElement);
  engine::Field(v, "_topLeftToggleButtons", _topLeftToggleButtons);
  engine::Field(v, "_buttonsImages", _buttonsImages);
  engine::Field(v, "_playTimeButton", _playTimeButton);
  engine::Field(v, "_ticketCurrencyTransform", _ticketCurrencyTransform);
  engine::Field(v, "_currencyElement", _currencyElement);
  engine::Field(v, "_unlockedAreaElement", _unlockedAreaElement);
  engine::Field(v, "BackGroundPreventer", BackGroundPreventer);
  engine::Field(v, "_settingsButton", _settingsButton);
}

void InGamePanel::Awake() {
  InGamePanel* live = _instance.Get();
  // A panel that already holds the slot passes this test, so only a different one is turned away.
  if (live != nullptr && live != this) {
    GetWorld().Destroy(GetGameObject());
    // Leaves before the slot is written, so the first panel stays the instance.
    return;
  }
  _instance = this;
}

void InGamePanel::Start() {
  if (engine::Button* button = _settingsButton.Get())
    _settingsClick = button->OnClick.Add(*this, [this] { OnSettingsButtonClicked(); });
}

void InGamePanel::Update() {
  // Chosen at compile time: outside a development build only the base Update runs and the key T is
  // never polled; in a development build the base is not called.
  if constexpr (!engine::kDevelopmentBuild) {
    // The developer key exists only in developer builds: this panel needs no frame otherwise.
    Component::Update();
    return;
  }
  const engine::EventSystem* input = GetWorld().GetSystem<engine::EventSystem>();
  if (input != nullptr && input->GetKeyDown(engine::Key::T))
    PlayTimeRewardManager::OpenPlayRewardPopUpPropagation.Raise();
}

void InGamePanel::OnDestroy() {
  // Only the holder clears the slot. A duplicate destroyed by Awake also comes through here and
  // must leave the first panel registered.
  if (_instance.Get() == this) _instance = {};
}

void InGamePanel::WriteLevel() {
  // The string is kept even when no text widget is set, so LevelText() works without one. Level 7
  // gives "LEVEL 7".
  _shownLevelText = "LEVEL " + std::to_string(PlayerData::Instance().PlayerLevel());
  if (engine::Text* text = _levelText.Get()) text->SetText(_shownLevelText);
}

void InGamePanel::Open(std::shared_ptr<ContentParams> params) {
  // Written before subscribing, so the text is right even if the level never changes while the
  // panel is open.
  WriteLevel();
  // The level can rise while the panel stays open (a mini-game's return to a complete airport).
  if (BaseStat* level = PlayerData::Stats().Find(kPlayerLevelKey))
    _levelChanged = level->Changed.Add(*this, &InGamePanel::WriteLevel);
  // Assigning replaces the connection held before, so a second Open without a Close leaves one
  // subscription to each signal, not two.
  _flightPanelEnabled = MiniGameController::FlightPanelEnabled.Add(*this, &InGamePanel::ToggleFlightOverlay);
  _ragdollPanelEnabled = MiniGameController::RagdollPanelEnabled.Add(*this, &InGamePanel::ToggleRagdollOverlay);
  // Only ever switches the button on; without the reward it keeps the state it had.
  if (PlayerData::Instance().IsPlayTimeRewardInit()) PlayTimeButtonToggle(true);
  // Comes last, so the level and the signals are in place when the base opens. The parameters are
  // moved away here and must not be read afterwards.
  PanelView::Open(std::move(params));
}

void InGamePanel::Close() {
  // The base closes first, while the signals are still connected, so an overlay toggle raised
  // during that close is still handled.
  PanelView::Close();
  _flightPanelEnabled = engine::ScopedConnection();
  _ragdollPanelEnabled = engine::ScopedConnection();
  _levelChanged = engine::ScopedConnection();
}

void InGamePanel::ToggleInteractableElements(bool isActive) {
  elementsShown_ = isActive;
  SetActive(_topLeftButtonGroup, isActive);
  if (RewardedProfitElement* profit = _rewardedProfitElement.Get()) profit->ToggleCanvas(isActive);
  // Hiding leaves the buttons' interactable state and alpha alone. Showing after
  // TopLeftToggleUIInteractable(false) lifts the grey: alpha goes from 0.5 back to 1.
  if (isActive) TopLeftToggleUIInteractable(true);
}

void InGamePanel::TopLeftToggleUIInteractable(bool isActive) {
  topLeftInteractable_ = isActive;
  for (const auto& button : _topLeftToggleButtons)
    if (engine::Button* b = button.Get()) b->SetInteractable(isActive);
  // The images are a list of their own and need not match the buttons in number or order; empty
  // entries in either list are skipped.
  for (const auto& image : _buttonsImages)
    if (engine::Image* i = image.Get()) i->SetAlpha(isActive ? 1.0f : kGreyedAlpha);
}

void InGamePanel::PlayTimeButtonToggle(bool setActive) { SetActive(_playTimeButton, setActive); }

void InGamePanel::MoveUnlockedAreaSprite(engine::Vector3 worldPosition) {
  if (UnlockedAreaElement* counter = _unlockedAreaElement.Get()) counter->MoveUnlockedAreaSprite(worldPosition);
}

void InGamePanel::UpdateUnlockedAreaCount() {
  if (UnlockedAreaElement* counter = _unlockedAreaElement.Get()) counter->UpdateUnlockedAreaCount();
}

CurrencyElement* InGamePanel::GetCurrencyElement() const { return _currencyElement.Get(); }

UnlockedAreaElement* InGamePanel::GetUnlockedAreaElement() const { return _unlockedAreaElement.Get(); }

engine::RectTransform* InGamePanel::UnlockAreaSpriteTarget() const {
  // The result is null when no counter is set, so a caller must check it before using it as a
  // target.
  const UnlockedAreaElement* counter = _unlockedAreaElement.Get();
  return counter != nullptr ? counter->AreaImageRect() : nullptr;
}

void InGamePanel::OnSettingsButtonClicked() {
  // The two steps are independent: without a popup manager the interstitial check still runs.
  if (PopupManager* popups = Nav::Popup())
    popups->Register(std::make_shared<PopupParams>(GameContentTypes::SettingsPopup, NavigationType::Stack,
                                                   /*forceShow=*/false, /*showBackgroundImage=*/true));
  if (InterstitialManager* pacing = InterstitialManager::Instance()) pacing->CheckInterstitialAds();
}

void InGamePanel::ToggleFlightOverlay(bool isEnabled) {
  FlightPanel* overlay = _flightOverlay.Get();
  // The lookups below start from the overlay's object, so without an overlay they are skipped as
  // well.
  if (overlay == nullptr) return;
  overlay->Toggle(isEnabled);
  engine::GameObject& root = overlay->GetGameObject();
  // Runs for both values of isEnabled, so the arrows are stopped when the overlay appears as well
  // as when it goes.
  if (AutoPilotButtonElement* autoPilot = root.GetComponentInChildren<AutoPilotButtonElement>(true))
    autoPilot->KillAnimation();
  // As in the seating overlay, the home button is interactable again at every toggle: a press
  // over the airport's approach leaves it disabled only until the next flight.
  if (HomeButtonElement* home = root.GetComponentInChildren<HomeButtonElement>(true))
    home->ToggleButtonInteractable(true);
}

void InGamePanel::ToggleRagdollOverlay(bool isEnabled) {
  RagdollPanel* overlay = _ragdollPanel.Get();
  if (overlay == nullptr) return;
  // The overlay is toggled first, so the home button ends up interactable whatever the toggle did
  // to it.
  overlay->Toggle(isEnabled);
  if (HomeButtonElement* home = overlay->GetGameObject().GetComponentInChildren<HomeButtonElement>(true))
    home->ToggleButtonInteractable(true);
}

}  // namespace airport
