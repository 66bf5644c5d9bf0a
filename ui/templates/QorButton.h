// A button that shrinks while pressed and clicks on release over itself.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace airport {

/// Pressing it (while interactable) shrinks it to 0.9 in 0.2 s; releasing over it clicks once and
/// grows it back to 1 in 0.2 s. Sliding off ends the press: no click, and the scale goes back.
/// The event system's own click on release is ignored, so one press gives at most one click.
class QorButton final : public engine::Selectable, public engine::PointerClickHandler {
  ENGINE_COMPONENT(QorButton, "QorButton")

 public:
  static constexpr float kPressedScale = 0.9f;
  static constexpr float kScaleSeconds = 0.2f;

  QorButton() = default;
  QorButton(const QorButton& other) : engine::Selectable(other) {}

  /// Raised by a click while the button is active and interactable.
  engine::Event<> OnClick;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;

  [[nodiscard]] bool IsPressed() const { return isPressed; }
  [[nodiscard]] bool IsTargeted() const { return isTargeted; }

 private:
  void Click();
  void EndInteraction();

  bool isTargeted = false;
  bool isPressed = false;
};

}  // namespace airport
