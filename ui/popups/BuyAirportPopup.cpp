/*
 * Sells an airport for tickets or for a number of rewarded ads. Both ways raise one counter,
 * _boughtOrAdsCount, kept per airport in the player data; the airport is bought when it reaches
 * _adsRequiredCount. Open loads the counter and connects the buttons, a purchase or the last ad
 * leads to Complete(true), and the close button to Complete(false). Complete detaches everything,
 * asks the popup manager to close and then reports the result to the opener.
 */
#include "ui/popups/BuyAirportPopup.h"

#include <algorithm>
#include <cctype>

#include "characters/tickets/AutoSaveManager.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/helpers/KiloFormatter.h"
#include "playerdata/PlayerData.h"
#include "ui/navigation/Nav.h"
#include "ui/rewarded/RewardedButtonBehaviour.h"

namespace airport {

BuyAirportPopup::BuyAirportPopup(const BuyAirportPopup& other)
    : PopupView(other),
      _buyButton(other._buyButton),
      _closeButton(other._closeButton),
      _adsButton(other._adsButton),
      _buyPriceText(other._buyPriceText),
      _showAdsReqText(other._showAdsReqText),
      _airportNameText(other._airportNameText),
      _buyPrice(other._buyPrice),
      _rewardedButtonBehaviour(other._rewardedButtonBehaviour) {}

void BuyAirportPopup::Open(std::shared_ptr<ContentParams> params) {
  PopupView::Open(params);
  _params = std::dynamic_pointer_cast<BuyAirportPopupParams>(std::move(params));
  // With params of another kind the buttons stay unconnected and the texts keep what they had.
  if (_params == nullptr) return;
  _airportId = _params->AirportId;
  // At least one ad is required, which also keeps the clamp range below valid.
  _adsRequiredCount = std::max(1, _params->AdsRequiredCount);
  std::int32_t stored = 0;
  (void)PlayerData::Instance().NewAirPortList()->TryGetValue(_airportId, stored);
  // A stored 5 with 3 required becomes 3, so the text reads 3/3 and never 5/3.
  _boughtOrAdsCount = std::clamp(stored, 0, _adsRequiredCount);
  if (engine::Text* t = _showAdsReqText.Get())
    t->SetText(std::to_string(_boughtOrAdsCount) + "/" + std::to_string(_adsRequiredCount));
  std::string name = _params->PortName;
  // The cast to unsigned char is needed because std::toupper is undefined for negative char
  // values.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (engine::Text* t = _airportNameText.Get()) t->SetText(name);
  if (engine::Text* t = _buyPriceText.Get()) t->SetText(KiloFormatter::KiloFormat(_buyPrice));
  ToggleButtonInteractable(true);
  ListenToButtons();
}

void BuyAirportPopup::ListenToButtons() {
  engine::Handle<BuyAirportPopup> self(this);
  // Turns a member function into a click handler that does nothing once the popup is gone.
  auto on = [self](void (BuyAirportPopup::*method)()) {
    return [self, method] {
      if (BuyAirportPopup* p = self.Get()) (p->*method)();
    };
  };
  if (engine::Button* b = _buyButton.Get()) _buyClick = b->OnClick.Add(*this, on(&BuyAirportPopup::BuyButtonClicked));
  if (engine::Button* b = _closeButton.Get())
    _closeClick = b->OnClick.Add(*this, on(&BuyAirportPopup::CloseButtonClicked));
  if (engine::Button* b = _adsButton.Get()) _adsClick = b->OnClick.Add(*this, on(&BuyAirportPopup::OkButtonClicked));
}

bool BuyAirportPopup::CheckPrice() const { return AutoSaveManager::CollectedTicketAmount() >= _buyPrice; }

void BuyAirportPopup::ToggleButtonInteractable(bool interactable) {
  // The buy button also needs enough tickets, so turning the buttons back on after an ad does not
  // enable a purchase the player cannot pay for.
  if (engine::Button* b = _buyButton.Get()) b->SetInteractable(interactable && CheckPrice());
  if (engine::Button* b = _adsButton.Get()) b->SetInteractable(interactable);
}

// Runs after each counted ad as well as after a purchase, so progress such as 1/3 is there when
// the popup opens again.
void BuyAirportPopup::StoreCount() {
  PlayerData::Instance().NewAirPortList()->Set(_airportId, _boughtOrAdsCount);
  if (engine::Text* t = _showAdsReqText.Get())
    t->SetText(std::to_string(_boughtOrAdsCount) + "/" + std::to_string(_adsRequiredCount));
}

void BuyAirportPopup::BuyButtonClicked() {
  // The price is checked again at the click because the ticket amount may have changed since the
  // button was enabled.
  if (_params == nullptr || !CheckPrice()) return;
  if (!AutoSaveManager::SpendAndSave(_buyPrice)) return;  // refused: the airport stays as it was
  _adsClick.Disconnect();
  // Paying fills the counter whatever ads were watched: 1 of 3 becomes 3 of 3, the same state as
  // the last ad leaves.
  _boughtOrAdsCount = _adsRequiredCount;
  StoreCount();
  Complete(true);
}

void BuyAirportPopup::OkButtonClicked() {
  RewardedButtonBehaviour* flow = _rewardedButtonBehaviour.Get();
  if (_params == nullptr || flow == nullptr) return;
  // Both buttons stay off while the ad runs, so neither a purchase nor a second ad can start. They
  // come back if the ad does not start, fails, or leaves more to watch.
  ToggleButtonInteractable(false);
  engine::Handle<BuyAirportPopup> self(this);
  flow->StartRewarded(
      [self, flow](bool started) {
        BuyAirportPopup* p = self.Get();
        if (p == nullptr) return;
        if (started) {
          p->_adResult = flow->AdResulted.Add(*p, &BuyAirportPopup::OnAdResulted);
          p->GetWorld().GetLog().Info("Rewarded started!");
        } else {
          p->ToggleButtonInteractable(true);
          p->GetWorld().GetLog().Info("Airport rewarded not started!");
        }
      },
      "BuyAirport");
}

void BuyAirportPopup::OnAdResulted(bool success) {
  // Each started ad makes its own subscription, so this one is dropped before the result is
  // handled.
  _adResult.Disconnect();
  if (success) {
    GetWorld().GetLog().Info("Airport rewarded earned!");
    RewardedButton();
  } else {
    GetWorld().GetLog().Info("Airport rewarded failed!");
    ToggleButtonInteractable(true);
  }
}

void BuyAirportPopup::RewardedButton() {
  if (_params == nullptr) return;
  // With 3 required, going from 1 to 2 turns the buttons back on for another ad; going from 2 to 3
  // completes the purchase.
  _boughtOrAdsCount = std::min(_boughtOrAdsCount + 1, _adsRequiredCount);
  StoreCount();
  if (_boughtOrAdsCount < _adsRequiredCount) {
    ToggleButtonInteractable(true);
    return;
  }
  Complete(true);
}

// Also answers the base view's close button and the popup manager's CloseButtonClicked, since the
// method is virtual.
void BuyAirportPopup::CloseButtonClicked() { Complete(false); }

void BuyAirportPopup::Complete(bool completed) {
  // The local copy keeps the params and their callback alive after _params is cleared. Clearing it
  // first makes a second Complete do nothing, so the callback runs at most once per opening.
  const std::shared_ptr<BuyAirportPopupParams> params = _params;
  StopListening();
  _params = nullptr;
  if (PopupManager* popups = Nav::Popup(); params != nullptr && popups != nullptr) popups->Close("BuyAirPortPopup");
  if (params != nullptr && params->OnCompleted) params->OnCompleted(completed);
}

void BuyAirportPopup::StopListening() {
  _buyClick.Disconnect();
  _closeClick.Disconnect();
  _adsClick.Disconnect();
  _adResult.Disconnect();
}

// A close that did not come through Complete is cleaned up here, without calling OnCompleted.
// After Complete this repeats harmlessly.
void BuyAirportPopup::OnClosed() {
  StopListening();
  _params = nullptr;
  PopupView::OnClosed();
}

void BuyAirportPopup::VisitFields(engine::FieldVisitor& v) {
  PopupView::VisitFields(v);
  engine::Field(v, "_buyButton", _buyButton);
  engine::Field(v, "_closeButton", _closeButton);
  engine::Field(v, "_adsButton", _adsButton);
  engine::Field(v, "_buyPriceText", _buyPriceText);
  engine::Field(v, "_showAdsReqText", _showAdsReqText);
  engine::Field(v, "_airportNameText", _airportNameText);
  engine::Field(v, "_buyPrice", _buyPrice);
  engine::Field(v, "_rewardedButtonBehaviour", _rewardedButtonBehaviour);
}

}  // namespace airport
