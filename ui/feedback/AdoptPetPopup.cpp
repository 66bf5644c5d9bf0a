/*
 * Runs one adoption offer from opening to a single yes or no answer. Open takes the offer, fills
 * the texts, picks the token or video face and starts the timer that unlocks declining; OnOpened
 * then connects the buttons. A click ends in Complete, which answers the offer, and then in
 * CloseThroughManager. The close overrides answer false when no adoption came first, so a popup
 * closed from outside still reports. _completed guards the single answer, and _petAdopted tells
 * the closing path that the answer was yes.
 */
#include "ui/feedback/AdoptPetPopup.h"

#include <string>

#include "characters/player/PlayerController.h"
#include "characters/player/PlayerMovementController.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "progression/rewards/RewardedTokenManager.h"
#include "ui/camera/CameraManager.h"
#include "ui/navigation/Nav.h"
#include "ui/rewarded/RewardedButtonBehaviour.h"

namespace airport {

namespace {

void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}

void SetShown(const engine::Handle<engine::GameObject>& go, bool shown) {
  if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}

}  // namespace

// Copies the base and the content handles alone. The offer, its flags, the kept scale, the tweens
// and the connections start at their defaults, so a copy has no offer to answer and reads the
// authored scale for itself.
AdoptPetPopup::AdoptPetPopup(const AdoptPetPopup& other)
    : PopupView(other),
      _okButton(other._okButton),
      _noThanksButton(other._noThanksButton),
      _closeButton(other._closeButton),
      _rewardedButtonBehaviour(other._rewardedButtonBehaviour),
      _speedPercent(other._speedPercent),
      _flightPercent(other._flightPercent),
      _stayTime(other._stayTime),
      _stayTimeText(other._stayTimeText),
      _rewardedButton(other._rewardedButton),
      _rewardedTokenButton(other._rewardedTokenButton) {}

void AdoptPetPopup::VisitFields(engine::FieldVisitor& v) {
  PopupView::VisitFields(v);
  engine::Field(v, "_okButton", _okButton);
  engine::Field(v, "_noThanksButton", _noThanksButton);
  engine::Field(v, "_closeButton", _closeButton);
  engine::Field(v, "_rewardedButtonBehaviour", _rewardedButtonBehaviour);
  engine::Field(v, "_speedPercent", _speedPercent);
  engine::Field(v, "_flightPercent", _flightPercent);
  engine::Field(v, "_stayTime", _stayTime);
  engine::Field(v, "_stayTimeText", _stayTimeText);
  engine::Field(v, "_rewardedButton", _rewardedButton);
  engine::Field(v, "_rewardedTokenButton", _rewardedTokenButton);
}

void AdoptPetPopup::Open(std::shared_ptr<ContentParams> params) {
  // Parameters of another type leave the earlier offer and its flags as they were. The cast yields
  // a second shared pointer, so `params` is still intact when it is moved to the base below.
  if (auto offer = std::dynamic_pointer_cast<AdoptPetPopupParams>(params)) {
    _params = std::move(offer);
    _completed = false;
    _petAdopted = false;
  }
  PopupView::Open(std::move(params));
  SetText(_speedPercent, "%" + std::to_string(GameConfig::PetMoveSpeedPercent().Value()));
  SetText(_flightPercent, "%" + std::to_string(GameConfig::PetFlightSpeedPercent().Value()));
  const bool temporary = GameConfig::TemporaryPetEnabled().Value();
  if (engine::Text* t = _stayTime.Get()) {
    t->GetGameObject().SetActive(temporary);
    // The cast drops a fraction: a duration of 90.5 would show as "90 s".
    t->SetText(std::to_string(static_cast<long long>(GameConfig::TemporaryPetDuration().Value())) + " s");
  }
  if (engine::Text* t = _stayTimeText.Get()) t->GetGameObject().SetActive(temporary);
  GrowDeclineButtons();
  // Decided once per opening. AdoptButtonClicked reads this flag and not the token count, so the
  // way of paying matches the face the player sees.
  _rewardedTokenButtonEnabled = PlayerData::Instance().GetCollectedRewardedTokenAmount() > 0;
  SetShown(_rewardedTokenButton, _rewardedTokenButtonEnabled);
  SetShown(_rewardedButton, !_rewardedTokenButtonEnabled);
  if (const PlayerController* player = PlayerController::Find())
    if (PlayerMovementController* movement = player->GetPlayerMovementController()) movement->SetSpeed(0, 0);
}

void AdoptPetPopup::GrowDeclineButtons() {
  _declineOpen = false;
  // Tweens of an earlier opening must end first: their start callback would unlock declining too
  // early, and they would write the scale against the new ones.
  _noThanksGrow.Kill();
  _closeGrow.Kill();
  const engine::Button* noThanks = _noThanksButton.Get();
  const engine::Vector3 authored =
      noThanks != nullptr ? noThanks->GetTransform().LocalScale() : engine::Vector3{1, 1, 1};
  // The authored scale is read once: a popup opened again finds the buttons grown (or growing).
  if (!_authoredScaleKept) {
    // Without a no-thanks button the kept scale is (1, 1, 1), and the close button grows to that.
    _authoredScale = authored;
    _authoredScaleKept = true;
  }
  engine::Handle<AdoptPetPopup> self(this);
  auto grow = [&](const engine::Handle<engine::Button>& button, engine::Tween& tween) {
    engine::Button* b = button.Get();
    if (b == nullptr) return;
    // Set to zero here because the tween waits out its delay first; until then the button would
    // stand at its old size.
    b->GetTransform().SetLocalScale(engine::Vector3{});
    tween = engine::TweenScale(b->GetTransform(), _authoredScale, kDeclineGrowSeconds)
                .SetEase(engine::Ease::OutBack)
                .SetDelay(kDeclineDelay)
                .SetClock(engine::TweenClock::Real)
                .OnStart([self] {
                  // Either button's tween unlocks declining for both, at 1.5 s; the growth itself
                  // ends at 2.0 s.
                  if (AdoptPetPopup* popup = self.Get()) popup->_declineOpen = true;
                });
  };
  grow(_noThanksButton, _noThanksGrow);
  grow(_closeButton, _closeGrow);
  // With neither button there is no tween to unlock declining, so a delayed call does it after the
  // same delay. It is kept in _noThanksGrow so that the next opening kills it like a tween.
  if (_noThanksButton.Get() == nullptr && _closeButton.Get() == nullptr)
    _noThanksGrow = engine::TweenSystem::Of(GetWorld()).DelayedCall(kDeclineDelay, [self] {
      if (AdoptPetPopup* popup = self.Get()) popup->_declineOpen = true;
    });
}

void AdoptPetPopup::OnOpened() {
  engine::Handle<AdoptPetPopup> self(this);
  // Wraps a member function so that the click goes through the handle and does nothing once the
  // popup is gone.
  auto on = [self](void (AdoptPetPopup::*method)()) {
    return [self, method] {
      if (AdoptPetPopup* p = self.Get()) (p->*method)();
    };
  };
  if (engine::Button* b = _okButton.Get()) _okClick = b->OnClick.Add(*this, on(&AdoptPetPopup::AdoptButtonClicked));
  if (engine::Button* b = _noThanksButton.Get())
    _noThanksClick = b->OnClick.Add(*this, on(&AdoptPetPopup::DeclineButtonClicked));
  if (engine::Button* b = _closeButton.Get())
    _closeClick = b->OnClick.Add(*this, on(&AdoptPetPopup::DeclineButtonClicked));
  ToggleButtons(true);
  if (CameraManager* camera = CameraManager::Instance()) camera->OnPetPopupOpen();
  PopupView::OnOpened();
}

void AdoptPetPopup::OnClosed() {
  _okClick.Disconnect();
  _noThanksClick.Disconnect();
  _closeClick.Disconnect();
  // A video result that arrives after closing no longer reaches this popup.
  _adResult.Disconnect();
  if (CameraManager* camera = CameraManager::Instance()) camera->OnPetPopupClose();
  PopupView::OnClosed();
}

void AdoptPetPopup::ToggleButtons(bool interactable) {
  if (engine::Button* b = _okButton.Get()) b->SetInteractable(interactable);
  if (engine::Button* b = _noThanksButton.Get()) b->SetInteractable(interactable);
}

void AdoptPetPopup::AdoptButtonClicked() {
  // A click with no offer, or after the answer was given, must not spend a token or start a video.
  if (!IsOffering()) return;
  ToggleButtons(false);
  if (_rewardedTokenButtonEnabled) {
    RewardedTokenManager::SpendTicket(1);
    // Set before closing, so that ClosePopup and ClosePopupNow don't go on to report a refusal.
    _petAdopted = true;
    Complete(true);
    CloseThroughManager();
    return;
  }
  RewardedButtonBehaviour* flow = _rewardedButtonBehaviour.Get();
  if (flow == nullptr) {
    GetWorld().GetLog().Warning("AdoptPetPopup: no rewarded flow is set; the video cannot play");
    // The offer stays open here, so the buttons disabled above have to come back.
    ToggleButtons(true);
    return;
  }
  engine::Handle<AdoptPetPopup> self(this);
  // The result is listened for only after the flow reports a connection. Without one nothing is
  // subscribed, and the player can try again.
  flow->StartRewarded(
      [self, flow](bool connected) {
        AdoptPetPopup* popup = self.Get();
        if (popup == nullptr) return;
        if (connected)
          popup->_adResult = flow->AdResulted.Add(*popup, &AdoptPetPopup::OnAdResulted);
        else
          popup->ToggleButtons(true);
      },
      "");
}

void AdoptPetPopup::OnAdResulted(bool watched) {
  // One subscription serves one attempt; the next click that connects adds its own.
  _adResult.Disconnect();
  // An unwatched video doesn't answer the offer: OnCompleted hasn't run, and the player may still
  // adopt or decline.
  if (!watched || !IsOffering()) {
    ToggleButtons(true);
    return;
  }
  _petAdopted = true;
  Complete(true);
  CloseThroughManager();
}

void AdoptPetPopup::DeclineButtonClicked() {
  // The buttons are still too small to press.
  if (!_declineOpen || !IsOffering()) return;
  _petAdopted = false;
  // The refusal is reported before the popup closes; the Complete(false) in the closing override
  // then finds _completed set and returns.
  Complete(false);
  CloseThroughManager();
}

void AdoptPetPopup::Complete(bool adopted) {
  if (_completed || _params == nullptr) return;
  // Set before the callback runs, so that a callback which closes the popup can't trigger a second
  // answer.
  _completed = true;
  if (_params->OnCompleted) _params->OnCompleted(adopted);
}

// Callers have run Complete already. The fallback without a manager names the base version, which
// bypasses this class's override.
void AdoptPetPopup::CloseThroughManager() {
  if (PopupManager* popups = Nav::Popup())
    popups->Close(ContentType);
  else
    PopupView::ClosePopup();
}

// Reached without a button as well, for example when the manager closes the popup; an offer still
// unanswered then counts as declined.
void AdoptPetPopup::ClosePopup() {
  if (!_petAdopted) Complete(false);
  PopupView::ClosePopup();
}

void AdoptPetPopup::ClosePopupNow() {
  if (!_petAdopted) Complete(false);
  PopupView::ClosePopupNow();
}

}  // namespace airport
