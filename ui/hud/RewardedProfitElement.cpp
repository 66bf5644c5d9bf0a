/*
 * Switches between a profit offer and the timer of an activated profit, and turns a press on the
 * offer into an activation. A press either spends a rewarded token or starts a rewarded ad, and
 * both ways end in RewardedProfitActivatedPropagation. The element does not change to the timer by
 * itself: ShowTimer, OpenTimer and UpdateProfitFill are called for that. _offerShown and
 * _timerShown hold the current view and decide whether a press counts.
 */
#include "ui/hud/RewardedProfitElement.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/Button.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "progression/rewards/RewardedTokenManager.h"
#include "ui/rewarded/RewardedButtonBehaviour.h"

namespace airport {
namespace {

void Show(const engine::Handle<engine::GameObject>& view, bool on) {
  if (engine::GameObject* go = view.Get()) go->SetActive(on);
}

}  // namespace

// Gives the element enabled last, or null when that one has been disabled or is gone.
RewardedProfitElement* RewardedProfitElement::Find() { return _live.Get(); }

void RewardedProfitElement::ResetStatics() {
  RewardedProfitActivatedPropagation.Clear();
  _live = {};
}

void RewardedProfitElement::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_rewardedButtonBehaviour", _rewardedButtonBehaviour);
  engine::Field(v, "_rewardedProfit", _rewardedProfit);
  engine::Field(v, "_activatedProfit", _activatedProfit);
  engine::Field(v, "_profitFill", _profitFill);
  engine::Field(v, "_offerTexts", _offerTexts);
  engine::Field(v, "_canvas", _canvas);
  engine::Field(v, "_rewardedImage", _rewardedImage);
  engine::Field(v, "_rewardedTokenImage", _rewardedTokenImage);
}

void RewardedProfitElement::OnEnable() {
  _live = this;
  _tokens = PlayerData::RewardedTokenAmountChanged.Add(*this, &RewardedProfitElement::OnTokensChanged);
  // The offer's button is the one its rewarded flow enables and disables: a press on it takes the offer.
  if (RewardedButtonBehaviour* flow = _rewardedButtonBehaviour.Get())
    if (engine::Button* button = flow->RewardedButton())
      _offerClick = button->OnClick.Add(*this, &RewardedProfitElement::OnClickOffer);
}

// The token event reports changes only, so the icons are set once from the current balance.
void RewardedProfitElement::Start() { OnTokensChanged(RewardedTokenManager::Amount()); }

void RewardedProfitElement::OnDisable() {
  _tokens = engine::ScopedConnection();
  _offerClick = engine::ScopedConnection();
  // Another element may have been enabled since and taken the place; only the own entry is
  // cleared.
  if (_live.Get() == this) _live = {};
}

void RewardedProfitElement::OnTokensChanged(std::int32_t amount) {
  (void)amount;
  // The event may carry a value the stat's bound corrected: the balance is read again.
  _hasRewardedTokens = RewardedTokenManager::Amount() > 0;
  Show(_rewardedTokenImage, _hasRewardedTokens);
  Show(_rewardedImage, !_hasRewardedTokens);
}

// The flags are kept even when a view object is not set, so OnClickOffer works from them alone.
void RewardedProfitElement::SetViews(bool offer, bool timer) {
  _offerShown = offer;
  _timerShown = timer;
  Show(_rewardedProfit, offer);
  Show(_activatedProfit, timer);
}

void RewardedProfitElement::SetFill(float fill) {
  _fill = fill;
  if (engine::Image* image = _profitFill.Get()) image->SetFillAmount(fill);
}

// A multiplier of 2 is written as "2X" in each offer text. With the feature switched off, the
// views stay as they are.
void RewardedProfitElement::ShowOffer(int multiplier) {
  if (!GameConfig::RewardedProfitEnabled()) return;
  SetViews(true, false);
  const std::string text = std::to_string(multiplier) + "X";
  for (const auto& t : _offerTexts)
    if (engine::Text* label = t.Get()) label->SetText(text);
}

void RewardedProfitElement::ShowTimer() {
  // The tween is stopped first, or its next step would overwrite the full ring.
  _fillTween.Kill(false);
  SetFill(1.0f);
  SetViews(false, true);
}

// Shows the timer without touching the fill, so a countdown already running goes on, unlike
// ShowTimer.
void RewardedProfitElement::OpenTimer() { SetViews(false, true); }

void RewardedProfitElement::Hide() {
  _fillTween.Kill(false);
  SetFill(1.0f);
  SetViews(false, false);
}

// Restarts the countdown from the given times: 30 s left of 120 s sets the fill to 0.25 and takes
// it to 0 over 30 s. A total of 0 gives an empty fill.
void RewardedProfitElement::UpdateProfitFill(float remainTime, float totalTime) {
  _fillTween.Kill(false);
  const float start = totalTime != 0.0f ? remainTime / totalTime : 0.0f;
  // Only NaN differs from itself; it is replaced by 0 here.
  SetFill(start != start ? 0.0f : start);
  if (!(remainTime > 0.0f)) {
    SetFill(0.0f);
    return;
  }
  engine::Handle<RewardedProfitElement> self(this);
  _fillTween = engine::TweenFloat(
      *this, [self] { return self.Get() != nullptr ? self.Get()->_fill : 0.0f; },
      [self](float f) {
        if (RewardedProfitElement* e = self.Get()) e->SetFill(f);
      },
      0.0f, remainTime);
}

void RewardedProfitElement::ResetProfitFill() {
  _fillTween.Kill(false);
  SetFill(1.0f);
}

// Affects the canvas only: the views, the countdown and the subscriptions are left alone.
void RewardedProfitElement::ToggleCanvas(bool isEnabled) {
  if (engine::Canvas* canvas = _canvas.Get()) canvas->SetEnabled(isEnabled);
}

void RewardedProfitElement::OnClickOffer() {
  if (!_offerShown || _timerShown) return;
  // Tokens go first: one is spent and the profit activates at once, without an ad.
  if (RewardedTokenManager::Amount() > 0) {
    RewardedTokenManager::SpendTicket(1);
    RewardedProfitActivatedPropagation.Raise();
    return;
  }
  RewardedButtonBehaviour* button = _rewardedButtonBehaviour.Get();
  if (button == nullptr) return;
  engine::Handle<RewardedProfitElement> self(this);
  engine::Handle<RewardedButtonBehaviour> flow(button);
  button->StartRewarded(
      [self, flow](bool connected) {
        // The answer can come after the element or the button is gone, so both handles are checked
        // before subscribing to the ad's result.
        RewardedProfitElement* e = self.Get();
        RewardedButtonBehaviour* b = flow.Get();
        if (!connected || e == nullptr || b == nullptr) return;
        e->_adResult = b->AdResulted.Add(*e, &RewardedProfitElement::OnAdResulted);
      },
      {});
}

void RewardedProfitElement::OnAdResulted(bool success) {
  // Dropped before the event is raised, so one subscription delivers one result. A failed ad
  // raises nothing and the offer stays.
  _adResult = engine::ScopedConnection();
  if (success) RewardedProfitActivatedPropagation.Raise();
}

}  // namespace airport
