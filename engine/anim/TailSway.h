// Tail sway of a carried stack: switched on and off by the game; the motion itself is not modelled.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class TailSway final : public Component {
  ENGINE_COMPONENT(TailSway, "Engine.Anim.TailSway")

 public:
  [[nodiscard]] float Amount() const { return amount_; }
  void SetAmount(float a) { amount_ = a; }
  [[nodiscard]] float Stiffness() const { return stiffness_; }
  void SetStiffness(float s) { stiffness_ = s; }

  void VisitFields(FieldVisitor& v) override {
    Component::VisitFields(v);
    Field(v, "_amount", amount_);
    Field(v, "_stiffness", stiffness_);
  }

 private:
  float amount_ = 1;
  float stiffness_ = 0.5f;
};

}  // namespace engine
