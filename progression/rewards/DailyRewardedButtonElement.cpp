/*
 * Turns a press on the calendar button into an opening of the calendar, and blocks further presses
 * until a popup closes. OpenDailyRewardedPopUp greys the button, and PopUpClosed, fed by the popup
 * manager's Closed event, undoes that.
 */
#include "progression/rewards/DailyRewardedButtonElement.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "progression/pacing/InterstitialManager.h"
#include "progression/rewards/DailyRewardedManager.h"
#include "ui/navigation/Nav.h"

namespace airport {

void DailyRewardedButtonElement::OnEnable() {
  if (engine::Button* button = _button.Get())
    _click = button->OnClick.Add(*this, &DailyRewardedButtonElement::OpenDailyRewardedPopUp);
}

void DailyRewardedButtonElement::OnDisable() { _click.Disconnect(); }

void DailyRewardedButtonElement::OpenDailyRewardedPopUp() {
  ToggleInteractable(false);
  // Subscribed before the calendar opens, so a popup closing from then on is heard. The stored
  // pointer keeps repeated presses from subscribing again; a different popup manager gets a new
  // subscription.
  if (PopupManager* popups = Nav::Popup(); popups != nullptr && popups != _listenedTo) {
    _popupClosed = popups->Closed.Add(*this, &DailyRewardedButtonElement::PopUpClosed);
    _listenedTo = popups;
  }
  if (DailyRewardedManager* manager = DailyRewardedManager::Instance()) manager->OpenDailyRewardedPopUpWithParams();
  if (InterstitialManager* pacing = InterstitialManager::Instance()) pacing->CheckInterstitialAds();
}

void DailyRewardedButtonElement::ToggleInteractable(bool interactable) {
  if (engine::Button* button = _button.Get()) button->SetInteractable(interactable);
}

// The content type is ignored: the closing popup need not be the calendar.
void DailyRewardedButtonElement::PopUpClosed(const std::string& /*contentType*/) { ToggleInteractable(true); }

void DailyRewardedButtonElement::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "_button", _button); }

}  // namespace airport
