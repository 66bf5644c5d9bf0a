// The world sign at the seating-game bus stop's door: the next bus's countdown and the bus ready.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "foundation/uihelpers/TextAnimationUtility.h"

namespace engine {
class SpriteRenderer;
class Text;
}  // namespace engine

namespace airport {

/// Only displays: the bus stop calls it. Every reference is level content and may be absent.
class BusDoorUIElement final : public engine::Component {
  ENGINE_COMPONENT(BusDoorUIElement, "BusDoorUIElement")

 public:
  /// The countdown for `time` seconds, its layout chosen by the length of the number's decimal
  /// text (one to three characters, "-10" included); a longer number writes an empty text.
  void WriteBusDoorText(std::int32_t time);
  /// Shows or hides the countdown text.
  void SetBusDoorText(bool setActive);
  /// The ready text on and pulsing, the door green.
  void SetBusReady();
  /// The door back to its colour, the ready text off.
  void ResetBusDoor();

  /// The countdown as written last, and whether it shows.
  [[nodiscard]] const std::string& TimerText() const { return _timerText; }
  [[nodiscard]] bool IsTimerShown() const;
  [[nodiscard]] bool IsReadyShown() const;
  /// The countdown text for `time` (what WriteBusDoorText writes).
  [[nodiscard]] static std::string BusDoorText(std::int32_t time);

  static constexpr engine::Color BusReadyColor{0, 1, 0, 1};

  void OnEnable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<TextAnimationUtility> _textAnimationUtility;
  engine::Handle<engine::Text> busDoorTimerTMP;
  engine::Handle<engine::SpriteRenderer> _doorSpriteRenderer;
  engine::Handle<engine::GameObject> _busReadyText;

 private:
  engine::Color _defaultDoorColor = engine::Color::White();
  bool _defaultColorTaken = false;
  std::string _timerText;
};

}  // namespace airport
