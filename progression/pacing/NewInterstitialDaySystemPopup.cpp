/*
 * Runs the end-of-day offer from opening to payout. Open fixes the ticket count and subscribes the
 * buttons, Update keeps the reward text in step with the gauge, and a tap leads either to a token,
 * a video or the next day. Token and video both end in OnAdResulted, which on success freezes the
 * multiplier, pays and closes. Close is the one place where the day advances, so a path that
 * bypasses it leaves the day open.
 */
#include "progression/pacing/NewInterstitialDaySystemPopup.h"

#include <cmath>
#include <string>
#include <utility>

#include "characters/tickets/AutoSaveManager.h"
#include "economy/pricing/AirportCostCalculator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "playerdata/PlayerData.h"
#include "progression/pacing/InterstitialManager.h"
#include "progression/pacing/NewInterstitialDaySystemManager.h"
#include "progression/pacing/NewInterstitialDaySystemPopupParams.h"
#include "progression/pacing/OfferJoystick.h"
#include "progression/rewards/RewardedTokenManager.h"
#include "services/ads/QorAdController.h"
#include "services/gm/RemoteVariable.h"
#include "ui/hud/MultiplyElement.h"
#include "ui/rewarded/RewardedButtonBehaviour.h"

namespace airport {

namespace {

void SetText(const engine::Handle<engine::Text>& text, std::string value) {
  if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

void ShowImage(const engine::Handle<engine::Image>& image, bool visible) {
  if (engine::Image* i = image.Get()) i->GetGameObject().SetActive(visible);
}

}  // namespace

// Defined here because the header only forward-declares RemoteInt, and the unique_ptr that owns
// one needs the full type to destroy it.
NewInterstitialDaySystemPopup::NewInterstitialDaySystemPopup() = default;
NewInterstitialDaySystemPopup::~NewInterstitialDaySystemPopup() = default;

// Copies the scene references only. The cooldown, parameters, amounts and button connections start
// fresh in the copy, and Open fills them. Written by hand because the unique_ptr member rules out
// a default copy. A new serialized field must be added both here and in VisitFields.
NewInterstitialDaySystemPopup::NewInterstitialDaySystemPopup(const NewInterstitialDaySystemPopup& other)
    : PopupView(other),
      _flightCountText(other._flightCountText),
      _passengerCountText(other._passengerCountText),
      _ticketCountText(other._ticketCountText),
      _dayText(other._dayText),
      _rewardedTicketCountText(other._rewardedTicketCountText),
      rewardedButtonBehaviour(other.rewardedButtonBehaviour),
      _multiplyElement(other._multiplyElement),
      _nextDayButton(other._nextDayButton),
      _ticketImage(other._ticketImage),
      _tokenImage(other._tokenImage) {}

RemoteInt& NewInterstitialDaySystemPopup::InterstitialCooldown() {
  // Created at first use and kept for the life of the view; 75 is the default passed along with
  // the key.
  if (_interstitalCooldown == nullptr) _interstitalCooldown = std::make_unique<RemoteInt>("interstitialCooldown", 75);
  return *_interstitalCooldown;
}

void NewInterstitialDaySystemPopup::Open(std::shared_ptr<ContentParams> params) {
  (void)InterstitialCooldown();
  // The cast shares ownership, so the parameters survive the move into PopupView::Open below.
  // Parameters of another type leave the earlier ones in place, and with none at all both counts
  // read 0.
  if (auto dayParams = std::dynamic_pointer_cast<NewInterstitialDaySystemPopupParams>(params))
    _popupParams = std::move(dayParams);
  ToggleOfferJoystick(false);
  PopupView::Open(std::move(params));
  SetText(_flightCountText, std::to_string(_popupParams != nullptr ? _popupParams->FlightCount : 0));
  SetText(_passengerCountText, std::to_string(_popupParams != nullptr ? _popupParams->PassengerCount : 0));
  AirportCostCalculator* prices = AirportCostCalculator::Instance();
  if (prices == nullptr)
    GetWorld().GetLog().Warning("NewInterstitialDaySystemPopup: no reference price; the reward is 0.");
  // Fixed for this opening: a reference price of 405 gives 101 tickets, and a later price change
  // does not alter the offer.
  _ticketCount = prices != nullptr ? TicketCountFor(prices->GetCalculatedAirportUpdateCost()) : 0;
  SetText(_ticketCountText, std::to_string(_ticketCount));
  // No reward from a non-negative multiplier and count equals -1, so the first Update writes the
  // text even when the reward is 0.
  _shownReward = -1;
  // The stored day starts one below the shown one: a stored 0 reads DAY 1. Close does the storing.
  SetText(_dayText, "DAY " + std::to_string(PlayerData::Instance().Day() + 1));
  // Close switches this button off, so a view that is opened again needs it back on.
  if (engine::Button* next = _nextDayButton.Get()) next->SetInteractable(true);
  // Chooses the icon at opening only. The tap checks the token amount again and decides by that.
  const bool tokens = RewardedTokenManager::Amount() >= 1;
  ShowImage(_tokenImage, tokens);
  ShowImage(_ticketImage, !tokens);
  ListenToButtons();
}

// The handlers hold a handle, not a raw pointer, so a click delivered after the view is gone does
// nothing. A missing button is skipped and the other still works.
void NewInterstitialDaySystemPopup::ListenToButtons() {
  engine::Handle<NewInterstitialDaySystemPopup> self(this);
  auto on = [self](void (NewInterstitialDaySystemPopup::*method)()) {
    return [self, method] {
      if (NewInterstitialDaySystemPopup* p = self.Get()) (p->*method)();
    };
  };
  const RewardedButtonBehaviour* flow = rewardedButtonBehaviour.Get();
  if (engine::Button* b = flow != nullptr ? flow->RewardedButton() : nullptr)
    _rewardedClick = b->OnClick.Add(*this, on(&NewInterstitialDaySystemPopup::OnRewardedButtonClicked));
  if (engine::Button* b = _nextDayButton.Get())
    _nextDayClick = b->OnClick.Add(*this, on(&NewInterstitialDaySystemPopup::OnNextDayButtonClicked));
}

void NewInterstitialDaySystemPopup::StopListening() {
  _rewardedClick.Disconnect();
  _nextDayClick.Disconnect();
  _adResult.Disconnect();
}

// Rounds down, so a fraction of a ticket is never paid: 1.5 x 101 = 151.5 pays 151. Single
// precision holds whole numbers exactly up to 16,777,216; larger ticket counts may be rounded
// before the multiplication.
std::int32_t NewInterstitialDaySystemPopup::RewardFor(float multiplier, std::int32_t ticketCount) {
  return static_cast<std::int32_t>(std::floor(multiplier * static_cast<float>(ticketCount)));
}

// Without a gauge the multiplier is 1, so the offer falls back to the plain ticket count.
std::int32_t NewInterstitialDaySystemPopup::RewardNow() const {
  const MultiplyElement* gauge = _multiplyElement.Get();
  return RewardFor(gauge != nullptr ? gauge->SetMultiplierValue() : 1.0f, _ticketCount);
}

void NewInterstitialDaySystemPopup::Update() {
  // Written only when it changes: the arrow stays in one area for many frames.
  const std::int32_t reward = RewardNow();
  if (reward == _shownReward) return;
  _shownReward = reward;
  SetText(_rewardedTicketCountText, std::to_string(reward));
}

// A held token takes precedence over a video, and the token path returns before any ad is
// requested.
void NewInterstitialDaySystemPopup::OnRewardedButtonClicked() {
  if (RewardedTokenManager::Amount() >= 1) {
    OnRewardedTokenButtonClicked();
    return;
  }
  RewardedButtonBehaviour* flow = rewardedButtonBehaviour.Get();
  if (flow == nullptr) {
    GetWorld().GetLog().Warning("NewInterstitialDaySystemPopup: no rewarded button; no video is asked for.");
    return;
  }
  engine::Handle<NewInterstitialDaySystemPopup> self(this);
  engine::Handle<RewardedButtonBehaviour> button(flow);
  // The answer may come after the view or the button is gone, so both are looked up again through
  // their handles. The result listener is added only once the ad is connected; a failed connection
  // just sets the arrow moving again and leaves the popup open for another try.
  flow->StartRewarded(
      [self, button](bool connected) {
        NewInterstitialDaySystemPopup* p = self.Get();
        if (p == nullptr) return;
        MultiplyElement* gauge = p->_multiplyElement.Get();
        if (!connected) {
          if (gauge != nullptr) gauge->ArrowMovement();
          return;
        }
        if (RewardedButtonBehaviour* b = button.Get())
          p->_adResult = b->AdResulted.Add(*p, &NewInterstitialDaySystemPopup::OnAdResulted);
        // OnAdResulted reads the gauge only after the video, so the arrow has to stand still until
        // then for the payout to match the reward on screen.
        if (gauge != nullptr) gauge->Stop();
      },
      "");
}

void NewInterstitialDaySystemPopup::OnRewardedTokenButtonClicked() {
  // This method is public and can be called without the tap handler's check, so it makes sure
  // itself that there is a token to spend.
  if (RewardedTokenManager::Amount() < 1) return;
  RewardedTokenManager::SpendTicket(1);
  OnAdResulted(true);
}

void NewInterstitialDaySystemPopup::OnAdResulted(bool success) {
  // Dropped first, so one request handles one result. A retry after a failure subscribes again
  // once its ad connects.
  _adResult.Disconnect();
  DelayInterstitials();
  if (auto* rect = GetGameObject().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
  MultiplyElement* gauge = _multiplyElement.Get();
  if (!success) {
    if (gauge != nullptr) gauge->ArrowMovement();
    return;
  }
  // Read once, before paying. With 101 tickets and a multiplier of 3, Pay grants 303.
  _multiplierCoefficient = gauge != nullptr ? gauge->SetMultiplierValue() : 1.0f;
  Pay();
  Close();
}

void NewInterstitialDaySystemPopup::Pay() {
  AutoSaveManager::GainAndSave(RewardFor(_multiplierCoefficient, _ticketCount));
}

void NewInterstitialDaySystemPopup::DelayInterstitials() {
  if (QorAdController* ads = QorAdController::Instance()) ads->DelayInterstitialAdsFor(InterstitialCooldown());
}

// When an interstitial is ready and forced ads are active, it is started and no delay is set here.
// In the other case no ad is shown, and the cooldown is set after the close.
void NewInterstitialDaySystemPopup::OnNextDayButtonClicked() {
  QorAdController* ads = QorAdController::Instance();
  if (ads != nullptr && ads->IsInterstitialReady() && ads->IsForcedAdsActive()) {
    if (InterstitialManager* pacing = InterstitialManager::Instance()) pacing->StartInterstitial();
    Close();
    return;
  }
  Close();
  DelayInterstitials();
}

// Listeners of InterstitialPopUpClosed run before the day advances and before the counts are
// reset, so they still read the values of the day that is ending. The button goes off and the
// connections are dropped first, so a second tap cannot advance the day twice.
void NewInterstitialDaySystemPopup::Close() {
  if (engine::Button* next = _nextDayButton.Get()) next->SetInteractable(false);
  StopListening();
  InterstitialPopUpClosed.Raise();
  PlayerData& data = PlayerData::Instance();
  data.SetDay(data.Day() + 1);
  ToggleOfferJoystick(true);
  if (NewInterstitialDaySystemManager* manager = NewInterstitialDaySystemManager::Instance()) manager->ResetCounts();
  PopupView::Close();
}

// Grants nothing and leaves the day's counts as they are, so the same day can be offered again.
void NewInterstitialDaySystemPopup::ClosePopupNow() {
  StopListening();
  PopupView::ClosePopupNow();
  ToggleOfferJoystick(true);
}

void NewInterstitialDaySystemPopup::VisitFields(engine::FieldVisitor& v) {
  PopupView::VisitFields(v);
  engine::Field(v, "_flightCountText", _flightCountText);
  engine::Field(v, "_passengerCountText", _passengerCountText);
  engine::Field(v, "_ticketCountText", _ticketCountText);
  engine::Field(v, "_dayText", _dayText);
  engine::Field(v, "_rewardedTicketCountText", _rewardedTicketCountText);
  engine::Field(v, "rewardedButtonBehaviour", rewardedButtonBehaviour);
  engine::Field(v, "_multiplyElement", _multiplyElement);
  engine::Field(v, "_nextDayButton", _nextDayButton);
  engine::Field(v, "_ticketImage", _ticketImage);
  engine::Field(v, "_tokenImage", _tokenImage);
}

}  // namespace airport
