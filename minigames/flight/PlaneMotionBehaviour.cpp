/*
 * Flies the plane over a sphere in fixed steps: move ahead, pull back to the flight height, steer,
 * roll the model, then place the camera. Steering comes from the joystick as seen by the camera,
 * or from the angle between the plane and its arrow under the automatic pilot. Initialize must run
 * before FixedUpdate does anything, and OnDisable undoes that. Land fades the speed to zero and
 * then asks for the airport, so a new flight relies on Initialize to restore speed and scale.
 */
#include "minigames/flight/PlaneMotionBehaviour.h"

#include <algorithm>
#include <cmath>

#include "characters/input/InputController.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/Joystick.h"
#include "foundation/startup/GeneralEngineDataUtility.h"
#include "minigames/flight/DropOffPointManager.h"
#include "minigames/flight/PlaneHorizontalIndicatorBehaviour.h"
#include "minigames/switching/MiniGameController.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "ui/hud/AutoPilotButtonElement.h"

namespace airport {

void PlaneMotionBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_world", _world);
  engine::Field(v, "_planeModel", _planeModel);
  engine::Field(v, "cam", cam);
  engine::Field(v, "cameraHeight", cameraHeight);
  engine::Field(v, "_forwardSpeed", _forwardSpeed);
  engine::Field(v, "_flightHeight", _flightHeight);
}

void PlaneMotionBehaviour::Awake() {
  (void)Joystick();
  // Taken from the scene's speed, before Initialize puts CruisingSpeed in its place. A speed of
  // 150 and 10 percent give 15 extra units per second.
  _petSpeedBuff = _forwardSpeed * static_cast<float>(GameConfig::PetMoveSpeedPercent()) / 100.0f;
}

engine::Joystick* PlaneMotionBehaviour::Joystick() {
  if (_joystick.Get() == nullptr) {
    if (InputController* input = InputController::Instance())
      _joystick = input->GetGameObject().GetComponent<engine::Joystick>();
  }
  return _joystick.Get();
}

void PlaneMotionBehaviour::Initialize() {
  _horizontalIndicator = GetGameObject().GetComponentInChildren<PlaneHorizontalIndicatorBehaviour>(true);
  if (PlaneHorizontalIndicatorBehaviour* arrow = _horizontalIndicator.Get()) {
    arrow->Initialize();
    if (DropOffPointManager* manager = DropOffPointManager::Current(GetWorld()))
      arrow->SetTarget(manager->ActiveTarget());
  }
  // Removing first keeps a repeated Initialize from subscribing twice, which would run
  // UpdateTarget twice per change.
  DropOffPointManager::TargetUpdated.Remove(*this, &PlaneMotionBehaviour::UpdateTarget);
  DropOffPointManager::TargetUpdated.Add(*this, &PlaneMotionBehaviour::UpdateTarget);
  _isInitialized = true;
  // Land leaves the speed at zero and the scale at LandingScale, so both are set back here.
  _forwardSpeed = CruisingSpeed;
  _initialSpeed = CruisingSpeed;
  GetTransform().SetLocalScale(engine::Vector3::One());
  FlightMode = airport::FlightMode::Manual;
  _updateVelocity = false;
}

void PlaneMotionBehaviour::OnEnable() {
  AutoPilotButtonElement::AutoPilotEngaged.Add(*this, &PlaneMotionBehaviour::AutoPilotEnabled);
}

void PlaneMotionBehaviour::OnDisable() {
  AutoPilotButtonElement::AutoPilotEngaged.Remove(*this, &PlaneMotionBehaviour::AutoPilotEnabled);
  // This subscription is made in Initialize, not OnEnable, so enabling the plane again does not
  // bring it back by itself.
  DropOffPointManager::TargetUpdated.Remove(*this, &PlaneMotionBehaviour::UpdateTarget);
  _isInitialized = false;
}

void PlaneMotionBehaviour::UpdateTarget(engine::GameObject* target, bool updateVelocity) {
  _updateVelocity = updateVelocity;
  if (PlaneHorizontalIndicatorBehaviour* arrow = _horizontalIndicator.Get()) arrow->SetTarget(target);
}

void PlaneMotionBehaviour::FixedUpdate() {
  if (!_isInitialized) return;
  const float dt = GeneralEngineDataUtility::FixedDeltaTime;
  engine::Transform& t = GetTransform();
  const engine::Vector3 centre = _world.Get() != nullptr ? _world->GetTransform().Position() : engine::Vector3{};

  float speed = _forwardSpeed;
  // The threshold keeps the pet's bonus from moving a plane that has come to a stop.
  if (speed > 0.1f && PlayerData::Instance().IsPetAdopted()) speed += _petSpeedBuff;
  // A straight step leaves the sphere slightly, so the new point serves just for its direction
  // from the centre and is put back at exactly _flightHeight.
  const engine::Vector3 candidate = t.Position() + t.Forward() * (speed * dt);
  _gravityUp = (candidate - centre).Normalized();
  t.SetPosition(centre + _gravityUp * _flightHeight);
  // The smallest rotation from the old up to the new one keeps the heading while the plane follows
  // the curve.
  t.SetRotation(engine::Quaternion::FromToRotation(t.Up(), _gravityUp) * t.Rotation());

  const float s = SteeringValue();
  if (s != 0.0f) {
    // The result is an angle per fixed step, not per second: it is applied below without dt. With
    // no steering the whole block is skipped, so the turn stops at once and smoothedTurnSpeed
    // keeps its last value.
    smoothedTurnSpeed = engine::Mathf::SmoothDamp(smoothedTurnSpeed, s * _turnRate, turnVelocity, _smoothedTime * dt,
                                                  std::numeric_limits<float>::infinity(), dt);
    t.Rotate(_gravityUp, smoothedTurnSpeed, engine::Space::World);
    // PlaceCamera turns the camera back by this sum.
    totalTurnAngle += smoothedTurnSpeed;
  }

  if (engine::GameObject* model = _planeModel.Get()) {
    engine::Transform& m = model->GetTransform();
    const float target = s * rollAngle;
    const float current = m.LocalEulerAngles().z;
    // Takes the shorter way round. From 10 to -60 the difference is -70, which Repeat makes 290
    // and the next line -70 again; without this the model could roll the long way.
    float d = engine::Mathf::Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    smoothedRollAngle =
        engine::Mathf::SmoothDamp(current, current + d, rollVelocity, 0.2f, std::numeric_limits<float>::infinity(), dt);
    m.SetLocalEulerAngles({0.0f, 0.0f, smoothedRollAngle});
  }

  // Comes after the move and the turn so the camera matches this step's pose; SteeringValue above
  // still saw the camera of the step before.
  PlaceCamera();
  if (PlaneHorizontalIndicatorBehaviour* arrow = _horizontalIndicator.Get()) {
    if (const engine::GameObject* target = arrow->Target())
      arrow->Minimize(engine::Vector3::Distance(t.Position(), target->GetTransform().Position()) < ArrowHideDistance);
  }
}

// Returns the turn wanted, positive to the right, and also sets the turn rate and smoothing for
// the mode. Under the automatic pilot it may change _forwardSpeed, which FixedUpdate has already
// read, so the new speed counts from the next step.
float PlaneMotionBehaviour::SteeringValue() {
  engine::Transform& t = GetTransform();
  engine::Vector2 stick{};
  if (engine::Joystick* joystick = Joystick()) stick = joystick->Direction();
  const engine::Quaternion camRotation =
      cam.Get() != nullptr ? cam->GetTransform().Rotation() : engine::Quaternion::Identity();
  const engine::Vector3 input = camRotation * engine::Vector3{stick.x, stick.y, 0.0f};

  if (FlightMode != airport::FlightMode::Auto) {
    _smoothedTime = 0.3f;
    _turnRate = 3.0f;
    return engine::Vector3::Dot(input, t.Right());
  }
  _smoothedTime = 0.0f;
  _turnRate = 5.0f;
  PlaneHorizontalIndicatorBehaviour* arrow = _horizontalIndicator.Get();
  float s = 0.0f;
  if (arrow != nullptr) {
    // An arrow 30 degrees to the right gives 0.6, which becomes a full turn of 1. At 5 degrees the
    // value is about 0.1 and is used as it is, so the plane eases onto its course instead of
    // swinging across it.
    const float a = -1.2f * engine::Vector3::Dot(t.Forward(), arrow->GetTransform().Right());
    s = std::fabs(a) > 0.2f ? (a > 0.0f ? 1.0f : -1.0f) : a;
  }
  // The plane slows as it closes in: 90 units away the speed is 90, and at 60 it is under
  // MinTurningSpeed, so it flies straight on.
  if (_updateVelocity && arrow != nullptr && arrow->Target() != nullptr)
    _forwardSpeed =
        std::min(engine::Vector3::Distance(t.Position(), arrow->Target()->GetTransform().Position()), CruisingSpeed);
  if (_forwardSpeed < MinTurningSpeed) s = 0.0f;
  return s;
}

void PlaneMotionBehaviour::PlaceCamera() {
  engine::GameObject* camera = cam.Get();
  if (camera == nullptr) return;
  engine::Transform& t = GetTransform();
  engine::Transform& c = camera->GetTransform();
  c.SetPosition(t.Position() + t.Forward() * cameraHeight);
  c.SetRotation(t.Rotation());
  // The quarter turn swings the camera from ahead of the plane onto the line of its up axis and
  // turns the view with it. The last rotation takes out the turns made so far, so the view does
  // not spin with the plane.
  c.RotateAround(t.Position(), t.Right(), 90.0f);
  c.RotateAround(t.Position(), t.Up(), -totalTurnAngle);
}

void PlaneMotionBehaviour::Land() {
  engine::TweenScale(GetTransform(), LandingScale, LandingSeconds);
  // Otherwise the automatic pilot would overwrite the fading speed with the distance to the
  // target.
  _updateVelocity = false;
  // InQuart holds the speed for long and drops it late: halfway through, the factor is still about
  // 0.94, or 141 of 150.
  engine::TweenFloat(
      *this, [] { return 1.0f; }, [this](float value) { _forwardSpeed = _initialSpeed * value; }, 0.0f, LandingSeconds)
      .SetEase(engine::Ease::InQuart)
      .OnComplete([] {
        if (MiniGameController* controller = MiniGameController::Instance())
          controller->SwitchMiniGame(MiniGameType::AirPort, "");
      });
}

}  // namespace airport
