// A toggle: an on/off value flipped by clicks, with a changed event.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle final : public Selectable, public PointerClickHandler {
  ENGINE_COMPONENT(Toggle, "Engine.UI.Toggle")

 public:
  [[nodiscard]] bool IsOn() const { return isOn_; }
  /// Raises OnValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
  /// The check mark shown while on.
  [[nodiscard]] Graphic* CheckGraphic() const { return graphic_.Get(); }
  void SetCheckGraphic(Graphic* g) { graphic_ = g; }
  Event<bool> OnValueChanged;

  void OnPointerClick(PointerEventData& e) override;
  void VisitFields(FieldVisitor& v) override;

 private:
  bool isOn_ = true;
  Handle<Graphic> graphic_;
};

}  // namespace engine
