// The display's play-time button: opens the play-time popup and pulses its picture now and then.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace airport {

/// On the button's object (with its engine::Button). While enabled, the animator found among its
/// children at its first enabling takes the trigger "PlayGif" every 10 s of game time (the keyed
/// routine "animRoutine"). A press asks for the play-time popup and lets the pacing check for an
/// interstitial.
class PlayTimeButtonElement final : public engine::Component {
  ENGINE_COMPONENT(PlayTimeButtonElement, "PlayTimeButtonElement")

 public:
  static constexpr const char* kPlayGifTrigger = "PlayGif";
  static constexpr const char* _animRoutine = "animRoutine";
  static constexpr double kGifEvery = 10;

  PlayTimeButtonElement() = default;
  PlayTimeButtonElement(const PlayTimeButtonElement& other) : engine::Component(other) {}

  void OnClicked();

  void OnEnable() override;
  void OnDisable() override;

 private:
  static engine::Routine AnimRoutine(engine::Handle<PlayTimeButtonElement> self);

  engine::Handle<engine::Animator> _animator;
  bool _firstEnabled = true;
  engine::ScopedConnection _click;
};

}  // namespace airport
