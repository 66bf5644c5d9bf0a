/*
 * Keeps a text and its cached string equal to the saved token balance. Start shows the first value
 * and then subscribes to two signals: the balance stat's change, which runs UpdateCoin, and the
 * insufficient-funds event, which runs ShakeElement. UpdateCoin reads the balance again from
 * PlayerData, so the saved data stays the source of the number shown. OnDestroy drops both
 * connections.
 */
#include "ui/hud/RewardedTokenCurrencyElement.h"

#include "airport/game/GameController.h"
#include "engine/core/Quaternion.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/helpers/KiloFormatter.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "ui/hud/CounterTweens.h"

namespace airport {
namespace {

constexpr const char* kBalanceKey = "CollectedRewardedTokenAmount";

}  // namespace

void RewardedTokenCurrencyElement::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_currencyText", _currencyText);
  engine::Field(v, "_coinContainer", _coinContainer);
  engine::Field(v, "_ticketImage", _ticketImage);
  engine::Field(v, "_currentCoin", _currentCoin);
}

void RewardedTokenCurrencyElement::Start() {
  _currentCoin = PlayerData::Instance().GetCollectedRewardedTokenAmount();
  Show(_currentCoin);
  // Both conditions must hold: with the system off, a player who still has 3 tokens keeps the
  // counter and one with 0 does not.
  if (!GameConfig::RewardedTokenSystemEnabled() && _currentCoin == 0) GetGameObject().SetActive(false);
  if (BaseStat* stat = PlayerData::Stats().Find(kBalanceKey))
    _balanceChanged = stat->Changed.Add(*this, &RewardedTokenCurrencyElement::UpdateCoin);
  _insufficientFunds = GameController::InsufficientFundOccured.Add(*this, &RewardedTokenCurrencyElement::ShakeElement);
  // Taken once, before this element starts a pulse, because UpdateCoin uses it as the resting
  // size.
  if (engine::Image* icon = _ticketImage.Get()) _initialScale = icon->GetTransform().LocalScale();
}

void RewardedTokenCurrencyElement::OnDestroy() {
  _balanceChanged = engine::ScopedConnection();
  _insufficientFunds = engine::ScopedConnection();
}

void RewardedTokenCurrencyElement::Show(std::int32_t amount) {
  _shownText = KiloFormatter::KiloFormat(amount);
  if (engine::Text* text = _currencyText.Get()) text->SetText(_shownText);
}

void RewardedTokenCurrencyElement::UpdateCoin() {
  if (engine::GameObject* container = _coinContainer.Get())
    container->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
  engine::Image* icon = _ticketImage.Get();
  if (icon != nullptr) {
    // The running pulse must end before the scale is reset; otherwise it could write its own scale
    // over the resting one.
    engine::TweenSystem::Of(GetWorld()).Kill(icon->GetTransform());
    icon->GetTransform().SetLocalScale(_initialScale);
  }
  _currentCoin = PlayerData::Instance().GetCollectedRewardedTokenAmount();
  Show(_currentCoin);
  if (icon == nullptr) return;
  // The callback holds a handle and a copy of the scale instead of `this`, so it can finish after
  // the icon or this element is gone.
  engine::Handle<engine::Image> target(icon);
  const engine::Vector3 scale = _initialScale;
  CounterTweens::Pulse(icon->GetTransform(), scale).OnComplete([target, scale] {
    if (engine::Image* live = target.Get()) live->GetTransform().SetLocalScale(scale);
  });
}

void RewardedTokenCurrencyElement::ShakeElement() {
  if (engine::GameObject* container = _coinContainer.Get()) CounterTweens::Shake(container->GetTransform());
}

}  // namespace airport
