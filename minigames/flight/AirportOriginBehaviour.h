// The airport on the flight's globe: the plane's start above it, its landing marker and landing path.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace airport {

class PlaneMotionBehaviour;

class AirportOriginBehaviour final : public engine::Component {
  ENGINE_COMPONENT(AirportOriginBehaviour, "AirportOriginBehaviour")

 public:
  AirportOriginBehaviour() = default;
  AirportOriginBehaviour(const AirportOriginBehaviour& other)
      : engine::Component(other),
        _planeMotionBehaviour(other._planeMotionBehaviour),
        _world(other._world),
        _worldRadius(other._worldRadius),
        _landingParticle(other._landingParticle),
        _landingPath(other._landingPath) {}

  /// Puts the plane above the airport at its flight height (its rotation stays).
  void SetPlayerPosition();
  /// Steps along the landing path; past its end the last point again.
  engine::GameObject* GetNextPointOnLanding();
  /// The airport itself before the approach, else the landing point reached.
  engine::GameObject* GetCurrentPointOnLanding();
  /// Puts the airport on its sphere with its up axis outward (authoring).
  void SetPosition();
  [[nodiscard]] engine::GameObject* LandingParticle() const { return _landingParticle.Get(); }
  [[nodiscard]] int LandingIndex() const { return landingIndex; }

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;

 private:
  // Settings of the scene object.
 public:
  engine::Handle<PlaneMotionBehaviour> _planeMotionBehaviour;
  engine::Handle<engine::GameObject> _world;
  float _worldRadius = 610.0f;
  engine::Handle<engine::GameObject> _landingParticle;
  std::vector<engine::Handle<engine::GameObject>> _landingPath;

 private:
  int landingIndex = -1;
};

}  // namespace airport
