/*
 * Runs a repeating routine that copies an obstacle template and tweens the copy towards a target
 * point. StartObstacle and StopObstacle own the routine, and disabling the component stops it too.
 * SpawnObstacle can also be called alone, as it needs no running routine.
 */
#include "minigames/vip/RoadObstacleBehaviour.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"

namespace airport {

namespace {
// r in 0..99 at or below this takes the passenger obstacle.
constexpr int kPassengerObstacleMax = 50;
}  // namespace

void RoadObstacleBehaviour::StartObstacle() {
  // Stopping first leaves at most one routine per spawner, so a repeated start doesn't double the
  // obstacles.
  StopObstacle();
  _running = true;
  _obstacleSpawnCoroutine = StartCoroutine(SpawnRoutine(this));
}

void RoadObstacleBehaviour::StopObstacle() {
  if (_running) StopCoroutine(_obstacleSpawnCoroutine);
  _running = false;
}

void RoadObstacleBehaviour::OnDisable() { StopObstacle(); }

engine::Routine RoadObstacleBehaviour::SpawnRoutine(engine::Handle<RoadObstacleBehaviour> self) {
  while (true) {
    // The spawner may be destroyed during a wait, so the handle is resolved again on every round.
    RoadObstacleBehaviour* spawner = self.Get();
    if (spawner == nullptr) co_return;
    spawner->SpawnObstacle();
    // An interval of zero or less becomes one second, which keeps the loop from spawning without a
    // pause.
    co_yield engine::WaitForSeconds(spawner->_spawnInterval > 0 ? spawner->_spawnInterval : 1.0f);
  }
}

engine::GameObject* RoadObstacleBehaviour::SpawnObstacle() {
  engine::World& world = GetWorld();
  const engine::GameObject* original = nullptr;
  const engine::GameObject* passenger = _normalPassengerObstacle.Get();
  // The number is drawn before the template is checked, so a missing passenger template still uses
  // up one draw and falls through to the other two.
  if (world.Rng().Range(0, 100) <= kPassengerObstacleMax && passenger != nullptr) {
    original = passenger;
  } else {
    original = _obstacleToSpawn.Get();
    if (const engine::GameObject* habibi = _obstacleHabibiToSpawn.Get();
        habibi != nullptr && world.Rng().Range(0, 2) == 0)
      original = habibi;
  }
  engine::GameObject* from = _spawnPoint.Get();
  if (original == nullptr || from == nullptr) return nullptr;
  engine::GameObject& obstacle = world.Instantiate(*original, &from->GetTransform());
  const engine::GameObject* to = _targetPoint.Get();
  // Without a target or a positive speed the copy stays where it was made, and nothing here
  // destroys it.
  if (to == nullptr || _obstacleSpeed <= 0) return &obstacle;
  engine::Handle<engine::GameObject> moving(&obstacle);
  engine::TweenMove(obstacle.GetTransform(), to->GetTransform().Position(), _obstacleSpeed)
      .SetSpeedBased()
      .OnComplete([moving, &world] {
        // A hit may already have destroyed the obstacle, hence the handle.
        if (engine::GameObject* go = moving.Get()) world.Destroy(*go);
      });
  return &obstacle;
}

void RoadObstacleBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_obstacleToSpawn", _obstacleToSpawn);
  engine::Field(v, "_obstacleHabibiToSpawn", _obstacleHabibiToSpawn);
  engine::Field(v, "_normalPassengerObstacle", _normalPassengerObstacle);
  engine::Field(v, "_obstacleSpeed", _obstacleSpeed);
  engine::Field(v, "_spawnInterval", _spawnInterval);
  engine::Field(v, "_spawnPoint", _spawnPoint);
  engine::Field(v, "_targetPoint", _targetPoint);
}

}  // namespace airport
