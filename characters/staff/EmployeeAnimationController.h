// A member of staff's animations: "Happy Idle" at rest and the two sleeping poses.
#pragma once

#include "characters/base/CharacterAnimationController.h"

namespace airport {

class EmployeeAnimationController : public CharacterAnimationController {
  ENGINE_COMPONENT(EmployeeAnimationController, "EmployeeAnimationController")

 public:
  EmployeeAnimationController() = default;
  EmployeeAnimationController(const EmployeeAnimationController& other) = default;

  /// Cross-fades to "Dizzy Idle" in 0.1 s.
  void PlaySleeping();
  /// Cross-fades to "Sitting" in 0.1 s.
  void PlaySittingSleeping();

  void Awake() override;
};

}  // namespace airport
