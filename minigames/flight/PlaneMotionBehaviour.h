// The plane of the flight mini-game: flies at a fixed height around the sphere world, steered by the
// joystick or toward the arrow's target, rolls its model into turns, places the flight camera and
// glides into the airport at the end.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "minigames/flight/FlightMode.h"
#include "minigames/flight/PlaneHorizontalIndicatorBehaviour.h"

namespace engine {
class Joystick;
}

namespace airport {

class PlaneMotionBehaviour final : public engine::Component {
  ENGINE_COMPONENT(PlaneMotionBehaviour, "PlaneMotionBehaviour")

 public:
  PlaneMotionBehaviour() = default;
  PlaneMotionBehaviour(const PlaneMotionBehaviour& other)
      : engine::Component(other),
        _world(other._world),
        _planeModel(other._planeModel),
        cam(other.cam),
        cameraHeight(other.cameraHeight),
        _forwardSpeed(other._forwardSpeed),
        _flightHeight(other._flightHeight) {}

  /// The cruising speed, units per second.
  static constexpr float CruisingSpeed = 150.0f;
  /// Below this speed the automatic pilot stops turning.
  static constexpr float MinTurningSpeed = 70.0f;
  /// Within this distance of its target the arrow shrinks away.
  static constexpr float ArrowHideDistance = 200.0f;
  static constexpr float LandingSeconds = 2.5f;
  static constexpr float LandingScale = 0.4f;

  /// Starts a flight: aims the arrow at the manager's target and follows its changes.
  void Initialize();
  /// The arrow's new target; `updateVelocity`: the speed follows the distance to it under the automatic pilot.
  void UpdateTarget(engine::GameObject* target, bool updateVelocity);
  void AutoPilotEnabled(bool isEnabled) {
    FlightMode = isEnabled ? airport::FlightMode::Auto : airport::FlightMode::Manual;
  }
  /// The glide into the airport; its end switches back to the airport.
  void Land();

  [[nodiscard]] engine::GameObject* World() const { return _world.Get(); }
  [[nodiscard]] float ForwardSpeed() const { return _forwardSpeed; }
  void SetForwardSpeed(float speed) { _forwardSpeed = speed; }
  [[nodiscard]] float FLightHeight() const { return _flightHeight; }
  [[nodiscard]] engine::Vector3 GravityUp() const { return _gravityUp; }
  [[nodiscard]] bool IsInitialized() const { return _isInitialized; }
  [[nodiscard]] PlaneHorizontalIndicatorBehaviour* Indicator() const { return _horizontalIndicator.Get(); }
  [[nodiscard]] float SmoothedTurnSpeed() const { return smoothedTurnSpeed; }
  [[nodiscard]] float TotalTurnAngle() const { return totalTurnAngle; }

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  /// Follows the auto-pilot button while enabled.
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

  airport::FlightMode FlightMode = airport::FlightMode::Manual;

 private:
  [[nodiscard]] float SteeringValue();
  void PlaceCamera();
  [[nodiscard]] engine::Joystick* Joystick();

  // Settings of the scene object.
 public:
  engine::Handle<engine::GameObject> _world;
  engine::Handle<engine::GameObject> _planeModel;
  engine::Handle<engine::GameObject> cam;
  float cameraHeight = 0.0f;
  float _forwardSpeed = CruisingSpeed;
  float _flightHeight = 1000.0f;

 private:
  engine::Handle<engine::Joystick> _joystick;
  engine::Handle<PlaneHorizontalIndicatorBehaviour> _horizontalIndicator;
  bool _updateVelocity = false;
  float _initialSpeed = CruisingSpeed;
  engine::Vector3 _gravityUp{};
  bool _isInitialized = false;
  float _turnRate = 3.0f;
  float _smoothedTime = 0.1f;
  float totalTurnAngle = 0.0f;
  float smoothedTurnSpeed = 10.0f;
  float turnVelocity = 3.0f;
  float smoothedRollAngle = 0.0f;
  float rollVelocity = 0.5f;
  float rollAngle = -60.0f;
  float _petSpeedBuff = 0.0f;
};

}  // namespace airport
