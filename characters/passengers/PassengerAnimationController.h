// A passenger's animations: its idle pose, drawn once per pooled object, eating and the angry variants.
#pragma once

#include "characters/base/CharacterAnimationController.h"

namespace airport {

class PassengerAnimationController final : public CharacterAnimationController {
  ENGINE_COMPONENT(PassengerAnimationController, "PassengerAnimationController")

 public:
  PassengerAnimationController() = default;
  PassengerAnimationController(const PassengerAnimationController& other) = default;

  void PlayEating();
  /// One of "male_emotion_angry", "Yelling", "Waving", drawn uniformly.
  void PlayAngry();

  /// Draws the idle pose: "Standing W_Briefcase Idle" or "Happy Idle".
  void Awake() override;
};

}  // namespace airport
