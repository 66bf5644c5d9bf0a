// A button: click listeners, fired by a click through the event system or by Click().
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// Listeners run in the order added, over a snapshot taken when the click starts (a listener
/// added or removed by another listener takes effect at the next click).
class Button final : public Selectable, public PointerClickHandler {
  ENGINE_COMPONENT(Button, "Engine.UI.Button")

 public:
  Event<> OnClick;
  /// Fires the listeners only when the button is active and interactable (canvas groups
  /// included); returns whether it fired.
  bool Click();
  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
