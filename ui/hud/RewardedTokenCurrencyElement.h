// The heads-up display's rewarded-token counter: shows the saved token balance at once and pulses.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace airport {

/// Starts hidden only while the token system is off and the balance is 0. Every change of the
/// balance is written at once and pulses the icon; the insufficient-funds signal shakes the
/// container as on the ticket counter. Views are level content and may be absent.
class RewardedTokenCurrencyElement final : public engine::Component {
  ENGINE_COMPONENT(RewardedTokenCurrencyElement, "RewardedTokenCurrencyElement")

 public:
  /// Writes the balance at once and pulses the icon from its stored scale.
  void UpdateCoin();
  void ShakeElement();

  [[nodiscard]] const std::string& ShownText() const { return _shownText; }
  [[nodiscard]] std::int32_t CurrentCoin() const { return _currentCoin; }

  void VisitFields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnDestroy() override;

  engine::Handle<engine::Text> _currencyText;
  engine::Handle<engine::GameObject> _coinContainer;
  engine::Handle<engine::Image> _ticketImage;
  std::int32_t _currentCoin = 0;
  engine::Vector3 _initialScale{1, 1, 1};

 private:
  void Show(std::int32_t amount);

  std::string _shownText;
  engine::ScopedConnection _balanceChanged;
  engine::ScopedConnection _insufficientFunds;
};

}  // namespace airport
