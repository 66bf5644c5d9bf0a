/*
 * Plays the bus's round trip after a Ragdoll game completes. Start records the resting position,
 * StartVehicle builds one timed sequence of shakes and drives, and its completion puts the bus
 * back and turns the exhaust off. Disabling the component stops listening and cancels a trip under
 * way.
 */
#include "minigames/ragdoll/EnvironmentBusController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "minigames/switching/MiniGameController.h"

namespace airport {

namespace {
constexpr float kShakeSeconds = 1.0f;
constexpr float kWaitSeconds = 0.5f;
constexpr float kDriveDistance = 50.0f;
constexpr float kOutSeconds = 3.0f;
constexpr float kBackSeconds = 7.0f;
const engine::Vector3 kShakeStrength{1.3f, 1.3f, 1.3f};
constexpr int kShakeVibrato = 100;
constexpr float kShakeRandomness = 90.0f;
}  // namespace

void EnvironmentBusController::VisitFields(engine::FieldVisitor& v) {
  Component::VisitFields(v);
  engine::Field(v, "_exhaustParticle", _exhaustParticle);
  engine::Field(v, "_vehicleTransform", _vehicleTransform);
}

// Without a separate vehicle object the component's own transform is the one that moves.
engine::Transform& EnvironmentBusController::Vehicle() {
  engine::GameObject* vehicle = _vehicleTransform.Get();
  return vehicle != nullptr ? vehicle->GetTransform() : GetTransform();
}

// A world position, while the drive itself works on the local z.
void EnvironmentBusController::Start() { _defaultPos = Vehicle().Position(); }

void EnvironmentBusController::OnEnable() {
  MiniGameController::OnMiniGameComplete.Add(*this, &EnvironmentBusController::StartVehicle);
}

void EnvironmentBusController::OnDisable() {
  MiniGameController::OnMiniGameComplete.Remove(*this, &EnvironmentBusController::StartVehicle);
  engine::TweenSystem::Of(GetWorld()).Kill(Vehicle());
  _driving = false;
}

void EnvironmentBusController::SetExhaust(bool on) {
  if (engine::GameObject* exhaust = _exhaustParticle.Get()) exhaust->SetActive(on);
}

void EnvironmentBusController::StartVehicle(MiniGameType miniGameType) {
  if (miniGameType != MiniGameType::Ragdoll) return;
  engine::Transform& bus = Vehicle();
  engine::TweenSystem& tweens = engine::TweenSystem::Of(GetWorld());
  // A second completion during a trip would otherwise leave two sequences moving the same bus.
  tweens.Kill(bus);
  _driving = true;
  SetExhaust(true);
  // Both legs are measured from where the bus is now. If z is 10, it drives to 60 and returns to
  // 10.
  const float z = bus.LocalPosition().z;
  // The trip may outlast the component, so its completion goes through a handle.
  const engine::Handle<EnvironmentBusController> self(*this);
  // Each leg: the shake, and half a second into it the drive.
  const float back = kWaitSeconds + kOutSeconds;
  engine::Sequence drive = tweens.NewSequence();
  // Ties the sequence to the bus, the key by which the Kill calls here and in OnDisable address
  // it. The return shake starts at 3.5 s, as the outward drive ends, and the drive back at 4 s.
  drive.SetTargetKey(&bus)
      .Insert(0, engine::TweenShakeRotation(bus, kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness, true))
      .Insert(kWaitSeconds, engine::TweenLocalMoveZ(bus, z + kDriveDistance, kOutSeconds))
      .Insert(back,
              engine::TweenShakeRotation(bus, kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness, true))
      .Insert(back + kWaitSeconds, engine::TweenLocalMoveZ(bus, z, kBackSeconds))
      .OnComplete([self] {
        EnvironmentBusController* controller = self.Get();
        if (controller == nullptr) return;
        // Returns the bus to its place from Start, even if this trip began somewhere else after an
        // earlier one was cut short.
        controller->Vehicle().SetPosition(controller->_defaultPos);
        controller->SetExhaust(false);
        controller->_driving = false;
      });
}

}  // namespace airport
