/*
 * Runs a decorative plane through one landing, a wait and one take-off. OnEnable delays the
 * routine, which calls MoveIn, waits and calls MoveOut; the end of the take-off path calls
 * Dispose, which returns the plane and stops the routine. The plane handle and the disposed flag
 * together hold the state: a set handle blocks a second landing, and the flag blocks everything
 * after the return to the pool.
 */
#include "airport/gates/PlaneLandingBehaviour.h"

#include "airport/game/InGameController.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/pool/ObjectPoolManager.h"

namespace airport {

namespace {
constexpr int kWaitMin = 40;
constexpr int kWaitMaxExclusive = 60;
}  // namespace

void PlaneLandingBehaviour::OnEnable() {
  engine::Handle<PlaneLandingBehaviour> self(this);
  _levelDisposed = InGameController::LevelDisposed.Add(*this, [self] {
    if (PlaneLandingBehaviour* plane = self.Get()) plane->Dispose();
  });
  engine::TweenSystem::Of(GetWorld()).DelayedCall(StartDelay, [self] {
    PlaneLandingBehaviour* plane = self.Get();
    // The component may have been destroyed or disabled during the delay, so both are tested
    // before the routine starts.
    if (plane != nullptr && plane->IsActiveAndEnabled()) plane->StartCoroutine(PlaneLandingRoutine(self));
  });
}

void PlaneLandingBehaviour::OnDisable() { _levelDisposed.Disconnect(); }

std::vector<engine::Vector3> PlaneLandingBehaviour::Points(
    const std::vector<engine::Handle<engine::GameObject>>& path) {
  std::vector<engine::Vector3> points;
  // Entries that no longer resolve are skipped, so the waypoint indices used below count the
  // remaining points and not the content's list.
  for (const auto& h : path)
    if (const engine::GameObject* go = h.Get()) points.push_back(go->GetTransform().Position());
  return points;
}

engine::Routine PlaneLandingBehaviour::PlaneLandingRoutine(engine::Handle<PlaneLandingBehaviour> self) {
  // After MoveOut the loop goes straight back to MoveIn, which returns because the plane handle is
  // set. The second wait is at least 40 s, so the 10 s take-off ends first and its Dispose stops
  // the routine.
  while (true) {
    PlaneLandingBehaviour* plane = self.Get();
    if (plane == nullptr) co_return;
    plane->MoveIn();
    const int wait = plane->GetWorld().Rng().Range(kWaitMin, kWaitMaxExclusive);
    co_yield engine::WaitForSeconds(wait);
    if ((plane = self.Get()) == nullptr) co_return;
    plane->MoveOut();
  }
}

void PlaneLandingBehaviour::MoveIn() {
  if (_planeLanding.Get() != nullptr || _disposed) return;
  const std::vector<engine::Vector3> points = Points(_landingPath);
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  if (points.empty() || pool == nullptr) return;
  engine::GameObject* plane =
      pool->SpawnObject(ObjectName::LandingPlane, points.front(), engine::Quaternion::Identity());
  if (plane == nullptr) return;
  _planeLanding = plane;
  engine::Transform& t = plane->GetTransform();
  engine::Handle<engine::GameObject> handle(plane);
  engine::TweenPath(t, points, PathSeconds, engine::PathType::Linear, 10).OnWaypointChange([handle, points](int i) {
    engine::GameObject* go = handle.Get();
    // The plane turns to the point after the one reached, so the last has no target. With 4
    // points, i = 2 turns it to point 3 and i = 3 does nothing.
    if (go == nullptr || i + 1 >= static_cast<int>(points.size())) return;
    engine::TweenLookAt(go->GetTransform(), points[static_cast<std::size_t>(i) + 1], TurnSeconds);
  });
}

void PlaneLandingBehaviour::MoveOut() {
  engine::GameObject* plane = _planeLanding.Get();
  if (plane == nullptr || _disposed) return;
  const std::vector<engine::Vector3> points = Points(_flightPath);
  if (points.empty()) {
    Dispose();
    return;
  }
  engine::Handle<engine::GameObject> handle(plane);
  engine::Handle<PlaneLandingBehaviour> self(this);
  engine::TweenPath(plane->GetTransform(), points, PathSeconds, engine::PathType::Linear, 10)
      .OnWaypointChange([handle, points](int i) {
        engine::GameObject* go = handle.Get();
        const int last = static_cast<int>(points.size()) - 1;
        if (go == nullptr || i >= last) return;
        // The first two waypoints use their own index, later ones look one ahead. With 5 points, i
        // = 0 to 3 turn the plane to points 0, 1, 3 and 4, and i = 4 is stopped above.
        const int toward = i <= 1 ? i : i + 1;
        engine::TweenLookAt(go->GetTransform(), points[static_cast<std::size_t>(toward)], TurnSeconds);
      })
      .OnComplete([self] {
        if (PlaneLandingBehaviour* p = self.Get()) p->Dispose();
      });
}

void PlaneLandingBehaviour::Dispose() {
  if (engine::GameObject* plane = _planeLanding.Get(); plane != nullptr && !_disposed) {
    // The tweens are killed before the return, or they would go on moving an object that the pool
    // may hand out again.
    engine::TweenSystem::Of(GetWorld()).Kill(plane->GetTransform());
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) pool->ReturnToPool(plane);
    _disposed = true;
    StopAllCoroutines();
  }
}

void PlaneLandingBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_landingPath", _landingPath);
  engine::Field(v, "_flightPath", _flightPath);
  engine::Field(v, "_planePrefab", _planePrefab);
}

}  // namespace airport
