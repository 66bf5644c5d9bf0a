/*
 * Turns changes of the saved ticket balance into a counting animation. A balance event reaches
 * UpdateCoin, which stops the count in progress, then tweens Show from _currentCoin to the
 * balance. Show records the number on display, so an interrupted count can hand its position to
 * the next; _currentCoin moves on when a count settles or is stopped. Start has to run first, as
 * it makes the subscriptions and reads the icon's resting scale.
 */
#include "ui/hud/CurrencyElement.h"

#include <string>

#include "airport/game/GameController.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/helpers/KiloFormatter.h"
#include "playerdata/PlayerData.h"
#include "ui/hud/CounterTweens.h"

namespace airport {
namespace {

constexpr const char* kBalanceKey = "CollectedTicketAmount";
constexpr float kSlideDistance = 300.0f;
constexpr float kSlideSeconds = 0.75f;
constexpr float kSlidePlaceDelay = 0.1f;

}  // namespace

void CurrencyElement::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_currencyText", _currencyText);
  engine::Field(v, "_coinContainer", _coinContainer);
  engine::Field(v, "_tweenLeftParent", _tweenLeftParent);
  engine::Field(v, "_tweenRightParent", _tweenRightParent);
  engine::Field(v, "_ticketImage", _ticketImage);
  engine::Field(v, "_coinBarPos", _coinBarPos);
  engine::Field(v, "_currentCoin", _currentCoin);
  engine::Field(v, "_delay", _delay);
}

// Shows the balance at once, without a count. When Find gives no stat, no balance event is
// subscribed and counts start only through direct UpdateCoin calls.
void CurrencyElement::Start() {
  _currentCoin = PlayerData::Instance().GetCollectedTicketAmount();
  Show(_currentCoin);
  if (BaseStat* stat = PlayerData::Stats().Find(kBalanceKey))
    _balanceChanged = stat->Changed.Add(*this, &CurrencyElement::OnCoinChanged);
  _insufficientFunds = GameController::InsufficientFundOccured.Add(*this, &CurrencyElement::ShakeElement);
  // Read before a pulse can run; a scale taken mid-pulse would become the size the icon returns
  // to.
  if (engine::Image* icon = _ticketImage.Get()) _initialScale = icon->GetTransform().LocalScale();
}

void CurrencyElement::OnDestroy() {
  _balanceChanged = engine::ScopedConnection();
  _insufficientFunds = engine::ScopedConnection();
}

void CurrencyElement::OnCoinChanged() { UpdateCoin(); }

void CurrencyElement::Show(std::int32_t amount) {
  _shownCoin = amount;
  _shownText = KiloFormatter::KiloFormat(amount);
  if (engine::Text* text = _currencyText.Get()) text->SetText(_shownText);
}

void CurrencyElement::RestoreIconScale() {
  engine::Image* icon = _ticketImage.Get();
  if (icon == nullptr) return;
  // Killed before the scale is written, or a pulse still running would overwrite it.
  engine::TweenSystem::Of(GetWorld()).Kill(icon->GetTransform());
  icon->GetTransform().SetLocalScale(_initialScale);
}

// Settles an interrupted count on the displayed number: a gain from 100 to 200 stopped at 150
// leaves _currentCoin at 150.
void CurrencyElement::StopCount() {
  if (!_count.IsActive() && !_settle.IsActive()) return;
  // Taken before Kill, which ends the active state.
  const bool pulsing = _count.IsActive();
  _count.Kill();
  _settle.Kill();
  // The count stopped where it was: that number is where the next one starts.
  _currentCoin = _shownCoin;
  if (pulsing) RestoreIconScale();
}

void CurrencyElement::UpdateCoin() {
  // Has to come before `start` is read, since stopping a count changes _currentCoin.
  StopCount();
  const std::int32_t start = _currentCoin;
  const std::int32_t balance = PlayerData::Instance().GetCollectedTicketAmount();
  engine::TweenSystem& tweens = engine::TweenSystem::Of(GetWorld());
  // The callbacks hold a handle, so a component destroyed during a count is skipped.
  engine::Handle<CurrencyElement> self(this);
  auto shown = [self] { return self.Get() != nullptr ? self.Get()->_shownCoin : 0; };
  auto show = [self](int amount) {
    if (CurrencyElement* e = self.Get()) e->Show(amount);
  };
  const bool gain = start < balance;
  engine::Tween counter = tweens.To<int>(*this, shown, show, balance, gain ? kGainSeconds : kSpendSeconds)
                              .SetStartValue(static_cast<float>(start));
  _count = tweens.NewSequence().SetTarget(*this).Append(counter);
  // A spend, or an unchanged balance, ignores _delay and gets no pulse; a timer as long as the
  // count settles _currentCoin.
  if (!gain) {
    _settle = tweens.DelayedCall(kSpendSeconds, [self] {
      if (CurrencyElement* e = self.Get()) e->_currentCoin = PlayerData::Instance().GetCollectedTicketAmount();
    });
    _settle.SetTarget(*this);
    return;
  }
  if (engine::Image* icon = _ticketImage.Get()) _count.Join(CounterTweens::Pulse(icon->GetTransform(), _initialScale));
  if (_delay > 0) _count.SetDelay(_delay);
  _count.OnComplete([self] {
    CurrencyElement* e = self.Get();
    if (e == nullptr) return;
    e->RestoreIconScale();
    e->_currentCoin = PlayerData::Instance().GetCollectedTicketAmount();
  });
}

void CurrencyElement::ShakeElement() {
  if (engine::GameObject* container = _coinContainer.Get()) CounterTweens::Shake(container->GetTransform());
}

void CurrencyElement::TweenLeftCoinView() { Slide(CoinBarPos::CoinBarLeft); }

void CurrencyElement::TweenRightCoinView() { Slide(CoinBarPos::CoinBarRight); }

// The side is stored before the container is looked up, so the call counts even without one. The
// move is relative: from local x 40, left ends at -260.
void CurrencyElement::Slide(CoinBarPos side) {
  if (_coinBarPos == side) return;
  _coinBarPos = side;
  engine::GameObject* container = _coinContainer.Get();
  if (container == nullptr) return;
  engine::Transform& t = container->GetTransform();
  const bool left = side == CoinBarPos::CoinBarLeft;
  const float x = t.LocalPosition().x + (left ? -kSlideDistance : kSlideDistance);
  engine::Handle<CurrencyElement> self(this);
  engine::TweenLocalMoveX(t, x, kSlideSeconds)
      .SetEase(left ? engine::Ease::OutBack : engine::Ease::InBack)
      .SetSnapping()
      .OnComplete([self, left] {
        CurrencyElement* e = self.Get();
        if (e == nullptr) return;
        // The slide gives the motion and the marker the exact place: 0.1 s later the container
        // takes the marker's world position, or stays put without a marker.
        engine::TweenSystem::Of(e->GetWorld()).DelayedCall(kSlidePlaceDelay, [self, left] {
          CurrencyElement* live = self.Get();
          if (live == nullptr) return;
          engine::GameObject* box = live->_coinContainer.Get();
          engine::GameObject* marker = (left ? live->_tweenLeftParent : live->_tweenRightParent).Get();
          if (box != nullptr && marker != nullptr) box->GetTransform().SetPosition(marker->GetTransform().Position());
        });
      });
}

}  // namespace airport
