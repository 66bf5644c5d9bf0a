// Level decoration: a plane that lands along one path, waits and takes off along another.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace airport {

/// 0.5 s of real time after it is enabled it lands a pooled `LandingPlane` in 10 s, waits 40 to
/// 59 whole seconds of game time and takes off in 10 s; when the take-off ends the plane goes back
/// to the pool and the component is done: one landing and one take-off per component and level.
class PlaneLandingBehaviour final : public engine::Component {
  ENGINE_COMPONENT(PlaneLandingBehaviour, "PlaneLandingBehaviour")

 public:
  PlaneLandingBehaviour() = default;
  PlaneLandingBehaviour(const PlaneLandingBehaviour& other)
      : engine::Component(other),
        _landingPath(other._landingPath),
        _flightPath(other._flightPath),
        _planePrefab(other._planePrefab) {}

  static constexpr float PathSeconds = 10.0f;
  static constexpr float TurnSeconds = 1.0f;
  static constexpr float StartDelay = 0.5f;

  void MoveIn();
  void MoveOut();
  /// The plane back to the pool and the routine stopped; the plane reference stays, so the
  /// component lands no further plane.
  void Dispose();

  /// The plane in use (or used); null before the first landing.
  [[nodiscard]] engine::GameObject* Plane() const { return _planeLanding.Get(); }

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<engine::Handle<engine::GameObject>> _landingPath;
  std::vector<engine::Handle<engine::GameObject>> _flightPath;
  engine::Handle<engine::GameObject> _planePrefab;

 private:
  static engine::Routine PlaneLandingRoutine(engine::Handle<PlaneLandingBehaviour> self);
  [[nodiscard]] static std::vector<engine::Vector3> Points(const std::vector<engine::Handle<engine::GameObject>>& path);

  engine::Handle<engine::GameObject> _planeLanding;
  bool _disposed = false;
  engine::ScopedConnection _levelDisposed;
};

}  // namespace airport
