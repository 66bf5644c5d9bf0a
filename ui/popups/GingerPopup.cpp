/*
 * Runs a popup with two ways out, a watched video or a refusal. Awake connects both buttons. A
 * claim starts the flow, and only once that reports a connection does the popup subscribe to the
 * video's result. A watched video and a refusal both end in ClosePopupView.
 */
#include "ui/popups/GingerPopup.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "ui/navigation/Nav.h"
#include "ui/rewarded/RewardedButtonBehaviour.h"

namespace airport {

void GingerPopup::Awake() {
  RewardedButtonBehaviour* flow = _rewardedButtonBehaviour.Get();
  if (engine::Button* claim = flow != nullptr ? flow->RewardedButton() : nullptr)
    _claimClick = claim->OnClick.Add(*this, &GingerPopup::ClaimButtonClicked);
  if (engine::Button* noThanks = _noThanksButton.Get())
    _noThanksClick = noThanks->OnClick.Add(*this, &GingerPopup::NoThanksButtonClicked);
}

void GingerPopup::ClaimButtonClicked() {
  RewardedButtonBehaviour* flow = _rewardedButtonBehaviour.Get();
  if (flow == nullptr) return;
  // The popup may be gone when the flow answers, so the callback holds a handle instead of the
  // bare pointer.
  engine::Handle<GingerPopup> self(this);
  flow->StartRewarded(
      [self](bool connected) {
        GingerPopup* popup = self.Get();
        if (!connected || popup == nullptr) return;
        if (RewardedButtonBehaviour* behaviour = popup->_rewardedButtonBehaviour.Get())
          popup->_adResult = behaviour->AdResulted.Add(*popup, &GingerPopup::OnAdResulted);
      },
      {});
}

void GingerPopup::OnAdResulted(bool watched) {
  _adResult.Disconnect();
  if (watched) ClosePopupView();
}

void GingerPopup::NoThanksButtonClicked() { ClosePopupView(); }

void GingerPopup::ClosePopupView() {
  // The manager's Close names no view, so it is used only while this popup is the active one;
  // otherwise the view closes itself.
  if (PopupManager* popups = Nav::Popup(); popups != nullptr && popups->ActiveView() == this) {
    popups->Close();
  } else {
    ClosePopup();
  }
}

void GingerPopup::VisitFields(engine::FieldVisitor& v) {
  PopupView::VisitFields(v);
  engine::Field(v, "_rewardedButtonBehaviour", _rewardedButtonBehaviour);
  engine::Field(v, "_noThanksButton", _noThanksButton);
}

}  // namespace airport
