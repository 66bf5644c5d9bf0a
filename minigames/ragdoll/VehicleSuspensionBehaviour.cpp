/*
 * Plays a short punch on the vehicle body and its wheels each time the static seated event is
 * raised while the component is enabled. AnimateSuspension picks the axes by vehicle type and
 * takes the body's direction from its current orientation. Disabling ends both the subscription
 * and the running tweens.
 */
#include "minigames/ragdoll/VehicleSuspensionBehaviour.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "minigames/ragdoll/RagdollPassengerController.h"

namespace airport {

namespace {
constexpr float kPunchSeconds = 0.3f;
constexpr int kVibrato = 10;
constexpr float kElasticity = 1.0f;
constexpr float kBodyDip = 0.2f;
constexpr float kWheelHop = 0.2f;
constexpr float kBusWheelTurn = 10.0f;
constexpr float kPlaneWheelTilt = 4.0f;
}  // namespace

void VehicleSuspensionBehaviour::VisitFields(engine::FieldVisitor& v) {
  Component::VisitFields(v);
  engine::Field(v, "_vehicle", _vehicle);
  engine::Field(v, "_wheels", _wheels);
}

void VehicleSuspensionBehaviour::OnEnable() {
  RagdollPassengerController::OnPassengerSeated.Add(*this, &VehicleSuspensionBehaviour::AnimateSuspension);
}

void VehicleSuspensionBehaviour::OnDisable() {
  RagdollPassengerController::OnPassengerSeated.Remove(*this, &VehicleSuspensionBehaviour::AnimateSuspension);
  // Stopping the tweens on the body and wheels keeps a punch from running on after the vehicle is
  // hidden.
  engine::TweenSystem& tweens = engine::TweenSystem::Of(GetWorld());
  tweens.Kill(GetTransform());
  for (const auto& wheel : _wheels)
    if (engine::GameObject* go = wheel.Get()) tweens.Kill(go->GetTransform());
}

void VehicleSuspensionBehaviour::AnimateSuspension() {
  engine::Transform& body = GetTransform();
  const bool bus = _vehicle == VehicleType::Bus;
  // The negative factor turns forward into backward and up into down, relative to how the vehicle
  // is turned at that moment.
  const engine::Vector3 dip = (bus ? body.Forward() : body.Up()) * -kBodyDip;
  engine::TweenPunchPosition(body, dip, kPunchSeconds, kVibrato, kElasticity).SetEase(engine::Ease::InOutBack);
  float tilt = kPlaneWheelTilt;
  for (const auto& handle : _wheels) {
    engine::GameObject* wheel = handle.Get();
    // An empty wheel slot is skipped before the sign flips, so the wheels that exist still
    // alternate: slots of wheel, empty, wheel give 4 and -4.
    if (wheel == nullptr) continue;
    engine::Transform& t = wheel->GetTransform();
    if (bus) {
      // The hop and the turn are separate tweens on the same transform and run together.
      engine::TweenPunchPosition(t, t.Up() * kWheelHop, kPunchSeconds, kVibrato, kElasticity);
      engine::TweenPunchRotation(t, engine::Vector3{0, kBusWheelTurn, 0}, kPunchSeconds, kVibrato, kElasticity);
    } else {
      engine::TweenPunchRotation(t, engine::Vector3{0, 0, tilt}, kPunchSeconds, kVibrato, kElasticity);
      tilt = -tilt;
    }
  }
}

}  // namespace airport
