// The staff figure sitting at the bus stop.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace airport {

class CharacterAnimationController;

/// One second of real time after it is enabled its figure plays the sitting-working animation.
/// The animation part is found on the object or its children when not set.
class RagdollBusEmployeController final : public engine::Component {
  ENGINE_COMPONENT(RagdollBusEmployeController, "RagdollBusEmployeController")

 public:
  RagdollBusEmployeController() = default;
  RagdollBusEmployeController(const RagdollBusEmployeController& other)
      : engine::Component(other), _characterAnimationController(other._characterAnimationController) {}

  static constexpr float kSitDelay = 1.0f;

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<CharacterAnimationController> _characterAnimationController;

 private:
  engine::Tween _sit;
};

}  // namespace airport
