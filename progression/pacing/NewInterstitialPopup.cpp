/*
 * Offers a reward that the player can claim now or bank for a larger one at a later opening. Open
 * reads the saved number of doublings, works out the amounts and starts a chain of animations:
 * count, gain text, confetti, choice panel, background fade. The chain ends in an interstitial or,
 * without forced ads, goes straight to EnableButtons; until then taps are ignored. Claiming clears
 * the saved counter and pays the whole ladder, while doubling raises the counter and pays nothing.
 * Both close the popup when their coins have landed.
 */
#include "progression/pacing/NewInterstitialPopup.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "airport/game/GameController.h"
#include "characters/tickets/AutoSaveManager.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/helpers/KiloFormatter.h"
#include "foundation/routines/CoroutineController.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "progression/pacing/InterstitialManager.h"
#include "progression/pacing/OfferJoystick.h"
#include "services/ads/QorAdController.h"
#include "services/gm/RemoteVariable.h"
#include "ui/feedback/ConfettiBehaviour.h"
#include "ui/hud/MovingCoinAnimator.h"

namespace airport {

namespace {

constexpr float kGainDelay = 0.5f;
constexpr float kCountSeconds = 1.0f;
constexpr float kGainScaleSeconds = 0.5f;
constexpr float kChoiceDelay = 0.5f;
constexpr float kChoiceScaleSeconds = 0.2f;
constexpr float kGainFadeSeconds = 0.1f;

// Rich text: the amount alone is coloured. The opening text and the claim's countdown share this,
// so the sentence stays the same while the number runs.
std::string GainText(const std::string& amount) { return "You earned <color=#ffffe0>" + amount + "</color> tickets"; }

void SetText(const engine::Handle<engine::Text>& text, std::string value) {
  if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

void SetScale(engine::GameObject* go, float scale) {
  if (go != nullptr) go->GetTransform().SetLocalScale(engine::Vector3{scale, scale, scale});
}

void SetInteractable(const engine::Handle<engine::Button>& button, bool on) {
  if (engine::Button* b = button.Get()) b->SetInteractable(on);
}

}  // namespace

NewInterstitialPopup::NewInterstitialPopup() = default;
NewInterstitialPopup::~NewInterstitialPopup() = default;

// Copies what is set up in the scene, including the plain value _popupScale. Counters, amounts,
// flags and click connections belong to one opening and are not carried over. A new serialized
// field has to be added here and in VisitFields.
NewInterstitialPopup::NewInterstitialPopup(const NewInterstitialPopup& other)
    : PopupView(other),
      _bankText(other._bankText),
      _extraText(other._extraText),
      _gainText(other._gainText),
      _gainTextBG(other._gainTextBG),
      _slider(other._slider),
      _extraTicketsImage(other._extraTicketsImage),
      _popupScale(other._popupScale),
      _claimOrDoublePopUp(other._claimOrDoublePopUp),
      _collectText(other._collectText),
      _depositText(other._depositText),
      _claimButton(other._claimButton),
      _depositButton(other._depositButton),
      _movingCoinAnimator(other._movingCoinAnimator),
      _coinStartPosition(other._coinStartPosition),
      _currencyElement(other._currencyElement),
      _depositMovingCoinAnimator(other._depositMovingCoinAnimator),
      _depositCoinStartPosition(other._depositCoinStartPosition),
      _bankElement(other._bankElement),
      _maxMovingCoinAnimator(other._maxMovingCoinAnimator),
      _maxCoinStartPosition(other._maxCoinStartPosition),
      _maxCurrencyElement(other._maxCurrencyElement),
      _maxUI(other._maxUI),
      _maxClaimButton(other._maxClaimButton),
      _maxCollectText(other._maxCollectText) {}

// Each step multiplies the total by a shrinking factor, adds the base again and rounds down. A
// base of 100 gives 100 at count 0, then 100 x 1.2 + 100 = 220, then 220 x 1.19 + 100 = 361 (from
// 361.8), then 361 x 1.18 + 100 = 525 (from 525.98). The factor loses 0.01 a step until it rests
// at 1.05, from about the sixteenth step on. A zero or negative count returns the base.
std::int32_t NewInterstitialPopup::RewardLadder(std::int32_t baseReward, std::int32_t count) {
  const float b = static_cast<float>(baseReward);
  float r = b;
  for (std::int32_t i = 0; i < count; ++i) {
    const float f = std::clamp(1.2f - 0.01f * static_cast<float>(i), 1.05f, 1.3f);
    r = std::floor(r * f + b);
  }
  return static_cast<std::int32_t>(r);
}

std::int32_t NewInterstitialPopup::MaxCount() const { return GameConfig::NewInterstitialSystemMaxAdCount(); }

// A limit of 0 counts as maxed from the start, because 0 >= 0. WriteTexts relies on this to avoid
// dividing by zero.
bool NewInterstitialPopup::IsMaxedOut() const { return _doubleCount >= MaxCount(); }

// Created on first use and then reused. Open calls it early, so the setting already exists when
// EnableButtons needs the delay.
RemoteInt& NewInterstitialPopup::InterstitialCooldown() {
  if (_interstitalCooldown == nullptr) _interstitalCooldown = std::make_unique<RemoteInt>("interstitialCooldown", 75);
  return *_interstitalCooldown;
}

// The order matters: the amounts must be known before WriteTexts, and the texts and coin routes
// are ready before the view opens. Clicks are connected after that, but the buttons stay off until
// the animation and the ad are over.
void NewInterstitialPopup::Open(std::shared_ptr<ContentParams> params) {
  (void)InterstitialCooldown();
  _baseReward = GameConfig::NewInterstitialSystemBaseRewardAmount();
  _doubleCount = PlayerData::Instance().DoubleRewardCounter();
  // Rearms PayClaim, which pays once per opening.
  _claimPaid = false;
  ResetView();
  // Keeps the amount of the previous opening as the start of the count-up, so it must be taken
  // before the new amount is assigned below.
  _previousExtraTicketAmount = _extraTicketAmount;
  _depositReward = _baseReward;
  // The bank shows a plain multiple of the base, while a claim pays the ladder: with a base of 100
  // and 3 doublings the bank reads 300 and the claim pays 525.
  _bankedReward = _baseReward * _doubleCount;
  _currentReward = RewardLadder(_baseReward, _doubleCount);
  _extraTicketAmount = GetExtraTicketAmount();
  WriteTexts();
  PointCoinFlights();
  ToggleOfferJoystick(false);
  PopupView::Open(std::move(params));
  ListenToButtons();
  PlayGainAnimation();
}

// Puts everything the animation reveals back to its hidden start: scale 0 for the gain text and
// both panels, alpha 0 for the background. A view opened again would otherwise begin with the end
// state of its last run.
void NewInterstitialPopup::ResetView() {
  _buttonsEnabled = false;
  SetButtonsInteractable(false, false);
  if (engine::Text* gain = _gainText.Get()) SetScale(&gain->GetGameObject(), 0);
  SetScale(_claimOrDoublePopUp.Get(), 0);
  SetScale(_maxUI.Get(), 0);
  if (engine::Image* bg = _gainTextBG.Get()) bg->SetColor(engine::Color{1, 1, 1, 0});
}

void NewInterstitialPopup::WriteTexts() {
  const bool maxed = IsMaxedOut();
  SetText(_gainText, GainText(std::to_string(_baseReward)));
  // The maxed case is decided first, so the division runs only with a limit above the count. For
  // example, 3 doublings of 10 put the slider at 0.3.
  if (engine::Slider* slider = _slider.Get())
    slider->SetValue(maxed ? 1.0f : static_cast<float>(_doubleCount) / static_cast<float>(MaxCount()));
  if (engine::GameObject* image = _extraTicketsImage.Get()) image->SetActive(_doubleCount > 0);
  SetText(_bankText, maxed ? std::string("MAX") : KiloFormatter::KiloFormat(_bankedReward));
  SetText(_extraText, KiloFormatter::KiloFormat(_previousExtraTicketAmount));
  SetText(_collectText, KiloFormatter::KiloFormat(_currentReward));
  SetText(_maxCollectText, KiloFormatter::KiloFormat(_currentReward));
  SetText(_depositText, KiloFormatter::KiloFormat(_baseReward));
}

// Each of the three flights gets its own start and target: a claim flies to the currency element,
// a deposit to the bank, and a maxed claim uses the elements of the max panel. An animator that is
// not set is skipped; the click handlers deal with its absence.
void NewInterstitialPopup::PointCoinFlights() {
  auto point = [](MovingCoinAnimator* animator, engine::RectTransform* start, engine::GameObject* target) {
    if (animator == nullptr) return;
    animator->SetInitialTransform(start);
    animator->SetTargetPosition(target);
  };
  point(_movingCoinAnimator.Get(), _coinStartPosition.Get(), _currencyElement.Get());
  point(_depositMovingCoinAnimator.Get(), _depositCoinStartPosition.Get(), _bankElement.Get());
  point(_maxMovingCoinAnimator.Get(), _maxCoinStartPosition.Get(), _maxCurrencyElement.Get());
}

// The normal and the maxed claim button share one handler, which tells the cases apart with
// IsMaxedOut. Clicks go through a handle, so one that arrives after the view is destroyed has no
// effect.
void NewInterstitialPopup::ListenToButtons() {
  engine::Handle<NewInterstitialPopup> self(this);
  auto on = [self](void (NewInterstitialPopup::*method)()) {
    return [self, method] {
      if (NewInterstitialPopup* p = self.Get()) (p->*method)();
    };
  };
  if (engine::Button* b = _claimButton.Get())
    _claimClick = b->OnClick.Add(*this, on(&NewInterstitialPopup::OnClaimButtonClicked));
  if (engine::Button* b = _depositButton.Get())
    _depositClick = b->OnClick.Add(*this, on(&NewInterstitialPopup::OnDoubleItButtonClicked));
  if (engine::Button* b = _maxClaimButton.Get())
    _maxClaimClick = b->OnClick.Add(*this, on(&NewInterstitialPopup::OnClaimButtonClicked));
}

// Runs a number from one value to another in kCountSeconds at an even pace: 300 to 0 stands at 150
// after half a second. The value lives in a shared float because the tween's getter and setter
// outlive this call. The text is held by handle, so its destruction during the count is harmless.
void NewInterstitialPopup::CountText(const engine::Handle<engine::Text>& text, float from, float to, bool gainFormat) {
  auto value = std::make_shared<float>(from);
  engine::Handle<engine::Text> target = text;
  engine::TweenSystem::Of(GetWorld())
      .To<float>(
          *this, [value] { return *value; },
          [value, target, gainFormat](float v) {
            *value = v;
            // Rounded down, so a whole number is shown in each frame and a rising count reaches
            // its target only at the end.
            const std::string shown = KiloFormatter::KiloFormat(static_cast<std::int32_t>(std::floor(v)));
            if (engine::Text* t = target.Get()) t->SetText(gainFormat ? GainText(shown) : shown);
          },
          to, kCountSeconds)
      .SetEase(engine::Ease::Linear)
      .SetClock(engine::TweenClock::Real);
}

void NewInterstitialPopup::PlayGainAnimation() {
  engine::Handle<NewInterstitialPopup> self(this);
  auto scaleGain = [self] {
    NewInterstitialPopup* p = self.Get();
    if (p == nullptr) return;
    engine::Text* gain = p->_gainText.Get();
    // Without a gain text the chain goes on at once. Stopping here would leave the popup open with
    // its buttons off.
    if (gain == nullptr) {
      p->OnGainAnimationEnded();
      return;
    }
    engine::TweenScale(gain->GetTransform(), 1.0f, kGainScaleSeconds)
        .SetEase(engine::Ease::OutBounce)
        .SetClock(engine::TweenClock::Real)
        .OnComplete([self] {
          if (NewInterstitialPopup* q = self.Get()) q->OnGainAnimationEnded();
        });
  };
  // With nothing banked there is no extra amount to count, so the gain text starts without the
  // delay.
  if (_doubleCount <= 0) {
    scaleGain();
    return;
  }
  engine::TweenSystem& tweens = engine::TweenSystem::Of(GetWorld());
  tweens.DelayedCall(kGainDelay, [self] {
    if (NewInterstitialPopup* p = self.Get())
      p->CountText(p->_extraText, static_cast<float>(p->_previousExtraTicketAmount),
                   static_cast<float>(p->_extraTicketAmount), false);
  });
  // Waits for the extra amount to finish counting: 0.5 + 1.0 = 1.5 s after the start.
  tweens.DelayedCall(kGainDelay + kCountSeconds, scaleGain);
}

// The popup can be closed while the tween runs, hence the check for an active object here and
// again after the delay. The confetti camera switched on here is switched off in Close.
void NewInterstitialPopup::OnGainAnimationEnded() {
  if (!GetGameObject().ActiveInHierarchy()) return;
  if (GameController* game = GameController::Instance()) game->ToggleConfettiCam(true);
  ConfettiBehaviour::Launch();
  engine::Handle<NewInterstitialPopup> self(this);
  engine::TweenSystem::Of(GetWorld()).DelayedCall(kChoiceDelay, [self] {
    NewInterstitialPopup* p = self.Get();
    if (p == nullptr || !p->GetGameObject().ActiveInHierarchy()) return;
    // Only one panel is revealed: with the bank full there is nothing left to double, so the panel
    // with the single claim button appears.
    engine::GameObject* panel = p->IsMaxedOut() ? p->_maxUI.Get() : p->_claimOrDoublePopUp.Get();
    // Shared by the two ways in, after the panel has grown or directly when no panel is set. A
    // missing background is also passed over, so AfterChoiceShown is reached in each case while
    // the view exists.
    auto fade = [self] {
      NewInterstitialPopup* q = self.Get();
      if (q == nullptr) return;
      engine::Image* bg = q->_gainTextBG.Get();
      if (bg == nullptr) {
        q->AfterChoiceShown();
        return;
      }
      engine::Handle<engine::Image> image(bg);
      engine::TweenAlpha(
          *bg, [image] { return image.Get() != nullptr ? image.Get()->GetColor() : engine::Color{}; },
          [image](engine::Color c) {
            if (engine::Image* i = image.Get()) i->SetColor(c);
          },
          1.0f, kGainFadeSeconds)
          .SetClock(engine::TweenClock::Real)
          .OnComplete([self] {
            if (NewInterstitialPopup* r = self.Get()) r->AfterChoiceShown();
          });
    };
    if (panel == nullptr) {
      fade();
      return;
    }
    // Grows to the scale set in the scene, not to 1 as the gain text does.
    engine::TweenScale(panel->GetTransform(), p->_popupScale, kChoiceScaleSeconds)
        .SetClock(engine::TweenClock::Real)
        .OnComplete(fade);
  });
}

// Players without forced ads get their buttons at once, through the same call as an aborted ad,
// which also delays the next interstitial.
void NewInterstitialPopup::AfterChoiceShown() {
  if (!GetGameObject().ActiveInHierarchy()) return;
  QorAdController* ads = QorAdController::Instance();
  if (ads == nullptr || !ads->IsForcedAdsActive()) {
    EnableButtons(AdFormat::Interstitial, AdUserResult::Aborted);
    return;
  }
  GetWorld().GetLog().Info("Starting Interstitial");
  // Subscribed before the ad is requested, so a result raised during the request is not missed.
  // The flag records the subscription, so that EnableButtons or OnDisable removes it exactly once.
  QorAdController::AdFinished.Add(*this, &NewInterstitialPopup::EnableButtons);
  _listeningToAd = true;
  if (InterstitialManager* pacing = InterstitialManager::Instance()) pacing->StartInterstitial();
  engine::Handle<NewInterstitialPopup> self(this);
  // A fallback for an ad that never reports back: after kInterstitialWait the buttons are enabled
  // as if it had been aborted. The key lets EnableButtons cancel the wait when a result comes
  // first.
  CoroutineController::DoAfterGivenTime(
      kInterstitialWait,
      [self] {
        if (NewInterstitialPopup* p = self.Get()) p->EnableButtons(AdFormat::Interstitial, AdUserResult::Aborted);
      },
      kCheckInterstitialKey);
}

// The common end of the three routes: no forced ads, a finished ad and the timeout. It stops the
// pending wait, so that a result in time is not followed by a second call from the timer.
void NewInterstitialPopup::EnableButtons(AdFormat format, AdUserResult result) {
  (void)format;
  if (CoroutineController::IsCoroutineRunning(kCheckInterstitialKey))
    CoroutineController::StopCoroutine(kCheckInterstitialKey);
  // Only an aborted result sets the cooldown here; other results leave the interstitial timing
  // alone.
  if (result == AdUserResult::Aborted) {
    if (QorAdController* ads = QorAdController::Instance()) ads->DelayInterstitialAdsFor(InterstitialCooldown());
  }
  if (_listeningToAd) {
    QorAdController::AdFinished.Remove(*this, &NewInterstitialPopup::EnableButtons);
    _listeningToAd = false;
  }
  _buttonsEnabled = true;
  // The doubling button is switched on even when the bank is full, but its panel is then still at
  // scale 0 and its handler refuses the tap. The max claim button works only in the maxed case.
  SetButtonsInteractable(true, IsMaxedOut());
}

void NewInterstitialPopup::SetButtonsInteractable(bool claimAndDouble, bool maxClaim) {
  SetInteractable(_claimButton, claimAndDouble);
  SetInteractable(_depositButton, claimAndDouble);
  SetInteractable(_maxClaimButton, maxClaim);
}

// The flag is cleared before anything else happens, so a second tap during the coin flight is
// ignored. The countdowns are display only; the money moves in PayClaim.
void NewInterstitialPopup::OnClaimButtonClicked() {
  if (!_buttonsEnabled) return;
  _buttonsEnabled = false;
  SetButtonsInteractable(false, false);
  const bool maxed = IsMaxedOut();
  CountText(_bankText, static_cast<float>(_bankedReward), 0, false);
  CountText(_gainText, static_cast<float>(_baseReward), 0, true);
  CountText(_extraText, static_cast<float>(_extraTicketAmount), 0, false);
  engine::Handle<NewInterstitialPopup> self(this);
  // The image stays until its amount has counted down to 0, then disappears.
  engine::TweenSystem::Of(GetWorld()).DelayedCall(kCountSeconds, [self] {
    NewInterstitialPopup* p = self.Get();
    if (engine::GameObject* image = p != nullptr ? p->_extraTicketsImage.Get() : nullptr) image->SetActive(false);
  });
  if (engine::Slider* slider = _slider.Get()) {
    engine::Handle<engine::Slider> s(slider);
    engine::TweenFloat(
        *slider, [s] { return s.Get() != nullptr ? s.Get()->Value() : 0.0f; },
        [s](float v) {
          if (engine::Slider* t = s.Get()) t->SetValue(v);
        },
        0.0f, kCountSeconds)
        .SetClock(engine::TweenClock::Real);
  }
  // Pays at the first coin's arrival, so the balance rises while the rest are still flying.
  auto first = [self] {
    if (NewInterstitialPopup* p = self.Get()) p->PayClaim();
  };
  auto last = [self] {
    NewInterstitialPopup* p = self.Get();
    if (p == nullptr) return;
    p->PayClaim();  // a flight without a first arrival still pays, once
    // Payment does not depend on the view being visible, but closing does: a popup that has been
    // hidden in the meantime is not closed a second time.
    if (p->GetGameObject().ActiveInHierarchy()) p->Close();
  };
  MovingCoinAnimator* coins = maxed ? _maxMovingCoinAnimator.Get() : _movingCoinAnimator.Get();
  // A missing animator must not cost the player the reward, so both steps run directly and in the
  // same order.
  if (coins == nullptr) {
    GetWorld().GetLog().Warning("NewInterstitialPopup: no coin flight is set; the claim pays at once.");
    first();
    last();
    return;
  }
  coins->Move(first, last);
}

void NewInterstitialPopup::PayClaim() {
  if (_claimPaid) return;
  _claimPaid = true;
  // The counter and the balance change in one call, so the store's next save pass holds both: a
  // run that ends between the coins can neither pay the same ladder again nor lose the reward.
  PlayerData::Instance().SetDoubleRewardCounter(0);
  AutoSaveManager::GainAndSave(_currentReward);
}

// The choice is saved at the tap, before any coin flies, so it holds even if the game ends during
// the animation. No tickets are granted here; the larger ladder is offered at the next opening.
void NewInterstitialPopup::OnDoubleItButtonClicked() {
  if (!_buttonsEnabled) return;
  if (IsMaxedOut()) {
    GetWorld().GetLog().Warning("NewInterstitialPopup: the most doublings are banked; only a claim is left.");
    return;
  }
  _buttonsEnabled = false;
  SetButtonsInteractable(false, false);
  PlayerData& data = PlayerData::Instance();
  data.SetDoubleRewardCounter(data.DoubleRewardCounter() + 1);
  // Read back from the store, so the slider and reward below follow the saved count. Going from 2
  // to 3 doublings with a base of 100 lifts the claim from 361 to 525.
  _doubleCount = data.DoubleRewardCounter();
  _currentReward = RewardLadder(_baseReward, _doubleCount);
  CountText(_depositText, static_cast<float>(_baseReward), 0, false);
  // Only the text moves, for example from 200 to 300. _bankedReward keeps its old value until the
  // next Open computes it from the new count.
  CountText(_bankText, static_cast<float>(_bankedReward), static_cast<float>(_bankedReward + _baseReward), false);
  if (engine::Slider* slider = _slider.Get()) {
    engine::Handle<engine::Slider> s(slider);
    const std::int32_t m = MaxCount();
    // Capped at a full slider, and a limit of 0 or less counts as full instead of being a divisor.
    // The third doubling of 10 moves it to 0.3.
    const float to = m > 0 ? std::min(1.0f, static_cast<float>(_doubleCount) / static_cast<float>(m)) : 1.0f;
    engine::TweenFloat(
        *slider, [s] { return s.Get() != nullptr ? s.Get()->Value() : 0.0f; },
        [s](float v) {
          if (engine::Slider* t = s.Get()) t->SetValue(v);
        },
        to, kCountSeconds)
        .SetClock(engine::TweenClock::Real);
  }
  engine::Handle<NewInterstitialPopup> self(this);
  auto last = [self] {
    NewInterstitialPopup* p = self.Get();
    if (p != nullptr && p->GetGameObject().ActiveInHierarchy()) p->Close();
  };
  MovingCoinAnimator* coins = _depositMovingCoinAnimator.Get();
  // The counter is already saved, so without a flight there is nothing to wait for and the popup
  // closes right away.
  if (coins == nullptr) {
    last();
    return;
  }
  // Nothing is due at the first arrival, so that callback is empty; the last one closes the popup.
  coins->Move({}, last);
}

// Clicks are disconnected first, so no tap gets through while the view closes. The event is raised
// last, after the base class has begun its close.
void NewInterstitialPopup::Close() {
  _claimClick.Disconnect();
  _depositClick.Disconnect();
  _maxClaimClick.Disconnect();
  ToggleOfferJoystick(true);
  if (GameController* game = GameController::Instance()) game->ToggleConfettiCam(false);
  PopupView::Close();
  InterstitialPopUpClosed.Raise();
}

// Drops the clicks and gives the joystick back, but raises no event and pays nothing. The saved
// doubling counter stays, so an unclaimed ladder is there at the next opening.
void NewInterstitialPopup::ClosePopupNow() {
  _claimClick.Disconnect();
  _depositClick.Disconnect();
  _maxClaimClick.Disconnect();
  PopupView::ClosePopupNow();
  ToggleOfferJoystick(true);
}

// Covers a view that is disabled while an ad is still running: without the removal, the later
// result would call into a disabled popup. The flag makes this a no-op once EnableButtons has
// unsubscribed.
void NewInterstitialPopup::OnDisable() {
  if (_listeningToAd) {
    QorAdController::AdFinished.Remove(*this, &NewInterstitialPopup::EnableButtons);
    _listeningToAd = false;
  }
}

// Visits the base class fields first, then the same fields that the copy constructor copies. State
// that Open rebuilds is left out.
void NewInterstitialPopup::VisitFields(engine::FieldVisitor& v) {
  PopupView::VisitFields(v);
  engine::Field(v, "_bankText", _bankText);
  engine::Field(v, "_extraText", _extraText);
  engine::Field(v, "_gainText", _gainText);
  engine::Field(v, "_gainTextBG", _gainTextBG);
  engine::Field(v, "_slider", _slider);
  engine::Field(v, "_extraTicketsImage", _extraTicketsImage);
  engine::Field(v, "_popupScale", _popupScale);
  engine::Field(v, "_claimOrDoublePopUp", _claimOrDoublePopUp);
  engine::Field(v, "_collectText", _collectText);
  engine::Field(v, "_depositText", _depositText);
  engine::Field(v, "_claimButton", _claimButton);
  engine::Field(v, "_depositButton", _depositButton);
  engine::Field(v, "_movingCoinAnimator", _movingCoinAnimator);
  engine::Field(v, "_coinStartPosition", _coinStartPosition);
  engine::Field(v, "_currencyElement", _currencyElement);
  engine::Field(v, "_depositMovingCoinAnimator", _depositMovingCoinAnimator);
  engine::Field(v, "_depositCoinStartPosition", _depositCoinStartPosition);
  engine::Field(v, "_bankElement", _bankElement);
  engine::Field(v, "_maxMovingCoinAnimator", _maxMovingCoinAnimator);
  engine::Field(v, "_maxCoinStartPosition", _maxCoinStartPosition);
  engine::Field(v, "_maxCurrencyElement", _maxCurrencyElement);
  engine::Field(v, "_maxUI", _maxUI);
  engine::Field(v, "_maxClaimButton", _maxClaimButton);
  engine::Field(v, "_maxCollectText", _maxCollectText);
}

}  // namespace airport
