/*
 * Turns the joystick's direction into one mover step per movement update and passes the run speed
 * on to the ginger's wheel. Awake must run first, since it looks up the mover and the ginger and
 * fixes the resting height that the steps compare against. Immediate and delayed speed changes
 * share one tween, so the latest request replaces a waiting one.
 */
#include "characters/player/PlayerMovementController.h"

#include <cmath>

#include "characters/input/InputController.h"
#include "characters/player/PlayerGingerController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Joystick.h"
#include "foundation/startup/GeneralEngineDataUtility.h"
#include "playerdata/PlayerData.h"

namespace airport {

void PlayerMovementController::Awake() {
  CharacterMovementController::Awake();
  _mover = GetGameObject().GetComponent<engine::CharacterController>();
  _ginger = GetGameObject().GetComponent<PlayerGingerController>();
  // Three quarters of the skin width are added, so a player up to that far above its starting
  // height counts as resting and is not pulled down.
  _initialPosY = GetTransform().LocalPosition().y + (_mover != nullptr ? _mover->SkinWidth() * 0.75f : 0);
  if (PlayerData::Instance().IsPetAdopted()) {
    UpdateSpeedForPet();
  } else {
    _initialSpeed = _speed;
  }
}

engine::Joystick* PlayerMovementController::GetJoystick() {
  if (_joystick.Get() == nullptr) {
    if (InputController* input = InputController::Instance())
      _joystick = input->GetGameObject().GetComponent<engine::Joystick>();
  }
  return _joystick.Get();
}

void PlayerMovementController::MovementUpdate() {
  engine::Joystick* joystick = GetJoystick();
  if (_mover == nullptr || joystick == nullptr) return;
  const engine::Vector2 d = joystick->Direction();
  const float s = _speed * GeneralEngineDataUtility::DeltaTime;
  const float g = GetTransform().LocalPosition().y > _initialPosY ? -0.5f * s : 0.0f;
  // A centred joystick alone does not end the step: above the resting height the player still
  // sinks, at speed 10 by 5 units per second.
  if (d.x == 0 && d.y == 0 && g == 0) return;
  _mover->Move(engine::Vector3{d.x * s, g, d.y * s});
  // The ride's wheel follows the run (what the content would bind to the step).
  if (_ginger != nullptr) _ginger->OnMovementUpdate(_speed * std::sqrt(d.x * d.x + d.y * d.y));
}

void PlayerMovementController::SetSpeed(float speed, float delay) {
  _speedTween.Kill();
  if (delay > MinSpeedDelay) {
    // The call holds a handle, so it does nothing if this component is gone when the delay ends.
    engine::Handle<PlayerMovementController> self(this);
    _speedTween = engine::TweenSystem::Of(GetWorld())
                      .DelayedCall(
                          delay,
                          [self, speed] {
                            if (PlayerMovementController* movement = self.Get()) movement->_speed = speed;
                          },
                          engine::TweenClock::Fixed);
    return;
  }
  _speed = speed;
}

void PlayerMovementController::UpdateSpeedForPet() {
  _speedTween.Kill();
  // Scales the current speed, 10 to 12 by default, and the result becomes what ResetSpeed returns
  // to; a second call would give 14.4.
  _speed = _speed * (1 + PetMoveSpeedPercent / 100);
  _initialSpeed = _speed;
}

void PlayerMovementController::VisitFields(engine::FieldVisitor& v) {
  CharacterMovementController::VisitFields(v);
  engine::Field(v, "_speed", _speed);
}

}  // namespace airport
