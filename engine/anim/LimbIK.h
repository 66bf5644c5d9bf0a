// A limb inverse-kinematics solver holding a hand or foot on a target; enabled or not, not solved.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {

class LimbIK final : public Component {
  ENGINE_COMPONENT(LimbIK, "Engine.Anim.LimbIK")

 public:
  [[nodiscard]] Transform* Target() const {
    GameObject* go = target_.Get();
    return go ? &go->GetTransform() : nullptr;
  }
  void SetTarget(Transform* t) { target_ = t ? &t->GetGameObject() : nullptr; }
  /// 0..1: how strongly the limb is held on the target.
  [[nodiscard]] float Weight() const { return weight_; }
  void SetWeight(float w) { weight_ = w < 0 ? 0 : (w > 1 ? 1 : w); }

  void VisitFields(FieldVisitor& v) override {
    Component::VisitFields(v);
    Field(v, "_target", target_);
    Field(v, "_weight", weight_);
  }

 private:
  Handle<GameObject> target_;
  float weight_ = 1;
};

}  // namespace engine
