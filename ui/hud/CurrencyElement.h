// The heads-up display's ticket counter: follows the saved balance and animates every change.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/hud/CoinBarPos.h"

namespace airport {

/// A gain counts up from the last settled amount in 0.5 s of game time while the icon pulses; a
/// spend (or no change) counts in 1 s without the pulse. A new count stops the one running (or
/// waiting for its delay) and starts from the number it reached, so the counter always ends on
/// the balance. Every amount is written with KiloFormat. Text, container and icon are level
/// content and may be absent (the shown text is kept all the same).
class CurrencyElement final : public engine::Component {
  ENGINE_COMPONENT(CurrencyElement, "CurrencyElement")

 public:
  static constexpr float kGainSeconds = 0.5f;
  static constexpr float kSpendSeconds = 1.0f;

  /// The saved balance changed.
  void OnCoinChanged();
  /// Counts from the last settled amount to the balance.
  void UpdateCoin();
  /// The insufficient-funds shake of the container.
  void ShakeElement();
  /// A wait in seconds of game time before the next count-up (the count-ups after it too, until
  /// ResetDelay).
  void SetDelay(float seconds) { _delay = seconds; }
  void ResetDelay() { _delay = 0; }
  /// Slide the container 300 units aside; nothing when it is already on that side.
  void TweenLeftCoinView();
  void TweenRightCoinView();

  /// The text shown (also without a text object).
  [[nodiscard]] const std::string& ShownText() const { return _shownText; }
  [[nodiscard]] std::int32_t CurrentCoin() const { return _currentCoin; }
  /// True while a count runs or waits for its delay.
  [[nodiscard]] bool IsCounting() const { return _count.IsActive(); }

  void VisitFields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnDestroy() override;

  engine::Handle<engine::Text> _currencyText;
  engine::Handle<engine::GameObject> _coinContainer;
  engine::Handle<engine::GameObject> _tweenLeftParent;
  engine::Handle<engine::GameObject> _tweenRightParent;
  engine::Handle<engine::Image> _ticketImage;
  CoinBarPos _coinBarPos = CoinBarPos::None;
  std::int32_t _currentCoin = 0;
  engine::Vector3 _initialScale{1, 1, 1};
  float _delay = 0;

 private:
  void Show(std::int32_t amount);
  void StopCount();
  void RestoreIconScale();
  void Slide(CoinBarPos side);

  std::string _shownText;
  std::int32_t _shownCoin = 0;
  engine::Sequence _count;
  engine::Tween _settle;
  engine::ScopedConnection _balanceChanged;
  engine::ScopedConnection _insufficientFunds;
};

}  // namespace airport
