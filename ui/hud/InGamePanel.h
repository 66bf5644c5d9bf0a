// The heads-up display panel of the airport: the level, the balances, the unlocked-area counter,
// the top-left buttons and the mini-game overlays.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/navigation/PanelView.h"

namespace airport {

class CurrencyElement;
class FlightPanel;
class MissionData;
class RagdollPanel;
class RaycastPreventer;
class RewardedProfitElement;
class UnlockedAreaElement;

/// The panel "InGamePanel". The one live panel is InGamePanel::Instance(); a second one destroys
/// its own object when created. While open it writes "LEVEL {n}" with the player level (again on
/// every change of the level) and follows the mini-game overlays' signals. Every reference is
/// level content; absent ones are skipped.
class InGamePanel final : public PanelView {
  ENGINE_COMPONENT(InGamePanel, "InGamePanel")

 public:
  /// The live panel; null when none exists.
  [[nodiscard]] static InGamePanel* Instance() { return _instance.Get(); }
  /// Forgets the panel (a new run in the same process).
  static void ResetStatics();

  /// Raised by the mission chain when it sets a mission, with the chain's copy of the record (its
  /// progress and completion change in place while it is the active mission); the mission card
  /// opens it.
  static inline engine::StaticEvent<std::shared_ptr<MissionData>> OpenQuestUIElementPropagation;
  /// Hides the mission card without a claim.
  static inline engine::StaticEvent<> CloseQuestUIElementPropagation;

  /// Writes the level, follows the overlays' signals, shows the play-time button when its reward
  /// was set up, then opens as a panel.
  void Open(std::shared_ptr<ContentParams> params) override;
  /// Closes as a panel and drops the overlays' and the level's subscriptions (the panel manager's
  /// close runs the closed handling once, after it).
  void Close() override;

  /// Shows or hides the top-left button group and the profit offer's canvas; showing also makes
  /// the top-left buttons interactable again.
  void ToggleInteractableElements(bool isActive);
  /// Makes every top-left button interactable or not; their images' alpha becomes 1 or 0.5, the
  /// colour kept.
  void TopLeftToggleUIInteractable(bool isActive);
  void PlayTimeButtonToggle(bool setActive);
  /// Flies the unlocked-area sprite from `worldPosition` into its counter, which then adds one.
  void MoveUnlockedAreaSprite(engine::Vector3 worldPosition);
  void UpdateUnlockedAreaCount();
  /// Registers the settings popup (Stack), then lets the pacing check for an interstitial.
  void OnSettingsButtonClicked();
  /// Shows or hides the flight overlay's buttons, stops the auto-pilot arrows and makes the
  /// overlay's home button interactable.
  void ToggleFlightOverlay(bool isEnabled);
  /// Shows or hides the seating overlay's home button and makes it interactable.
  void ToggleRagdollOverlay(bool isEnabled);

  /// Where coins fly to when tickets are gained; null when the content names none.
  [[nodiscard]] engine::GameObject* TicketCurrencyTransform() const { return _ticketCurrencyTransform.Get(); }
  [[nodiscard]] CurrencyElement* GetCurrencyElement() const;
  [[nodiscard]] UnlockedAreaElement* GetUnlockedAreaElement() const;
  /// The rectangle of the unlocked-area counter's icon.
  [[nodiscard]] engine::RectTransform* UnlockAreaSpriteTarget() const;
  [[nodiscard]] bool ElementsShown() const { return elementsShown_; }
  [[nodiscard]] bool TopLeftInteractable() const { return topLeftInteractable_; }
  [[nodiscard]] const std::string& LevelText() const { return _shownLevelText; }

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  engine::Handle<engine::Text> _levelText;
  engine::Handle<FlightPanel> _flightOverlay;
  engine::Handle<RagdollPanel> _ragdollPanel;
  engine::Handle<engine::GameObject> _topLeftButtonGroup;
  engine::Handle<RewardedProfitElement> _rewardedProfitElement;
  std::vector<engine::Handle<engine::Button>> _topLeftToggleButtons;
  std::vector<engine::Handle<engine::Image>> _buttonsImages;
  engine::Handle<engine::GameObject> _playTimeButton;
  engine::Handle<engine::GameObject> _ticketCurrencyTransform;
  engine::Handle<CurrencyElement> _currencyElement;
  engine::Handle<UnlockedAreaElement> _unlockedAreaElement;
  engine::Handle<RaycastPreventer> BackGroundPreventer;
  /// The settings button, bound to OnSettingsButtonClicked when the panel starts.
  engine::Handle<engine::Button> _settingsButton;

 private:
  void WriteLevel();

  static inline engine::Handle<InGamePanel> _instance;
  bool elementsShown_ = true;
  bool topLeftInteractable_ = true;
  std::string _shownLevelText;
  engine::ScopedConnection _flightPanelEnabled;
  engine::ScopedConnection _ragdollPanelEnabled;
  engine::ScopedConnection _levelChanged;
  engine::ScopedConnection _settingsClick;

  ENGINE_STATIC_RESET(InGamePanel, ResetStatics);
};

}  // namespace airport
