// The player's joystick movement through its capsule character mover.
#pragma once

#include "characters/base/CharacterMovementController.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class CharacterController;
class Joystick;
}  // namespace engine

namespace airport {

class PlayerGingerController;

/// Each move-state tick moves the mover by (D.x, g, D.y) x speed x frame delta, D the joystick's
/// direction; g = -0.5 brings the player gently down while it is above its resting height.
class PlayerMovementController final : public CharacterMovementController {
  ENGINE_COMPONENT(PlayerMovementController, "PlayerMovementController")

 public:
  /// The run speed gained with an adopted pet, in percent.
  static constexpr float PetMoveSpeedPercent = 20;
  /// Delays up to this apply at once.
  static constexpr float MinSpeedDelay = 0.15f;

  PlayerMovementController() = default;
  PlayerMovementController(const PlayerMovementController& other)
      : CharacterMovementController(other), _speed(other._speed) {}

  void Awake() override;
  void MovementUpdate() override;

  /// Kills a pending change; a delay above 0.15 s waits that long of scaled game time in physics steps.
  void SetSpeed(float speed, float delay);
  void ResetSpeed(float delay) { SetSpeed(_initialSpeed, delay); }
  void UpdateSpeedForPet();

  [[nodiscard]] float Speed() const { return _speed; }
  [[nodiscard]] float InitialSpeed() const { return _initialSpeed; }
  [[nodiscard]] float InitialPosY() const { return _initialPosY; }
  /// The joystick of the input controller's object; null when there is none.
  [[nodiscard]] engine::Joystick* GetJoystick();

  void VisitFields(engine::FieldVisitor& v) override;

 private:
  engine::CharacterController* _mover = nullptr;
  PlayerGingerController* _ginger = nullptr;
  engine::Handle<engine::Joystick> _joystick;
  float _initialPosY = 0;
  float _speed = 10;
  float _initialSpeed = 10;
  engine::Tween _speedTween;
};

}  // namespace airport
