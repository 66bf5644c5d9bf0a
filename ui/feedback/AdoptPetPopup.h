// The stray pet's adoption offer: adopt for a rewarded video or for one rewarded token, or decline.
#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "ui/feedback/AdoptPetPopupParams.h"
#include "ui/navigation/PopupView.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace airport {

class RewardedButtonBehaviour;

/// The view of "AdoptPetPopup". Opening shows the pet's speed and flight bonuses ("%" first), the
/// stay time with temporary pets, the token face of the adopt button while tokens are left (else
/// the video face), and stops the player; the no-thanks and close buttons grow from nothing to the
/// no-thanks button's authored scale over 0.5 s (OutBack) after 1.5 s of real time, and a decline
/// counts only from then. Adopting spends a token, or plays a rewarded video (a video not watched
/// or no connection leaves the buttons usable again). The offer's `OnCompleted` runs once, with
/// true for an adoption and false however else the popup closes (a decline, or the popup manager
/// closing it).
class AdoptPetPopup final : public PopupView {
  ENGINE_COMPONENT(AdoptPetPopup, "AdoptPetPopup")

 public:
  static constexpr float kDeclineDelay = 1.5f;
  static constexpr float kDeclineGrowSeconds = 0.5f;

  AdoptPetPopup() = default;
  AdoptPetPopup(const AdoptPetPopup& other);

  void Open(std::shared_ptr<ContentParams> params) override;
  void ClosePopup() override;
  void ClosePopupNow() override;
  void OnOpened() override;
  void OnClosed() override;

  /// The adopt button's step (a scripted player may call it).
  void AdoptButtonClicked();
  /// The no-thanks and close buttons' step; nothing before they have begun to grow.
  void DeclineButtonClicked();

  [[nodiscard]] bool IsDeclineOpen() const { return _declineOpen; }
  [[nodiscard]] bool IsTokenOffer() const { return _rewardedTokenButtonEnabled; }
  [[nodiscard]] bool IsOffering() const { return _params != nullptr && !_completed; }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::Button> _okButton;
  engine::Handle<engine::Button> _noThanksButton;
  engine::Handle<engine::Button> _closeButton;
  engine::Handle<RewardedButtonBehaviour> _rewardedButtonBehaviour;
  engine::Handle<engine::Text> _speedPercent;
  engine::Handle<engine::Text> _flightPercent;
  engine::Handle<engine::Text> _stayTime;
  engine::Handle<engine::Text> _stayTimeText;
  engine::Handle<engine::GameObject> _rewardedButton;
  engine::Handle<engine::GameObject> _rewardedTokenButton;

 private:
  void ToggleButtons(bool interactable);
  void OnAdResulted(bool watched);
  /// Runs the offer's callback unless it ran already.
  void Complete(bool adopted);
  void CloseThroughManager();
  void GrowDeclineButtons();

  std::shared_ptr<AdoptPetPopupParams> _params;
  bool _rewardedTokenButtonEnabled = false;
  bool _petAdopted = false;
  bool _completed = false;
  bool _declineOpen = false;
  bool _authoredScaleKept = false;
  engine::Vector3 _authoredScale{1, 1, 1};
  engine::Tween _noThanksGrow;
  engine::Tween _closeGrow;
  engine::ScopedConnection _okClick;
  engine::ScopedConnection _noThanksClick;
  engine::ScopedConnection _closeClick;
  engine::ScopedConnection _adResult;
};

}  // namespace airport
