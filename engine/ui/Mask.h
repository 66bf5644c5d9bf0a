// Clips the elements below it to its rect when drawn; headless it holds only its settings.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Mask final : public Component {
  ENGINE_COMPONENT(Mask, "Engine.UI.Mask")

 public:
  [[nodiscard]] bool ShowMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool on) { showMaskGraphic_ = on; }

  void VisitFields(FieldVisitor& v) override {
    Component::VisitFields(v);
    Field(v, "_showMaskGraphic", showMaskGraphic_);
  }

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace engine
