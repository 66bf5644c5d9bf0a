// An obstacle spawner of a VIP road: sends obstacles across the road while the player drives.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"

namespace airport {

/// Started: one obstacle at once, then one every `_spawnInterval` seconds. An obstacle is a copy of
/// `_normalPassengerObstacle` (when placed) with chance 51 in 100, else of `_obstacleToSpawn`, or of
/// `_obstacleHabibiToSpawn` (when placed) half of those times; it starts under `_spawnPoint` at its
/// template's local pose, moves to `_targetPoint` at `_obstacleSpeed` units per second and is
/// destroyed there.
class RoadObstacleBehaviour final : public engine::Component {
  ENGINE_COMPONENT(RoadObstacleBehaviour, "RoadObstacleBehaviour")

 public:
  RoadObstacleBehaviour() = default;
  RoadObstacleBehaviour(const RoadObstacleBehaviour& other)
      : engine::Component(other),
        _obstacleToSpawn(other._obstacleToSpawn),
        _obstacleHabibiToSpawn(other._obstacleHabibiToSpawn),
        _normalPassengerObstacle(other._normalPassengerObstacle),
        _obstacleSpeed(other._obstacleSpeed),
        _spawnInterval(other._spawnInterval),
        _spawnPoint(other._spawnPoint),
        _targetPoint(other._targetPoint) {}

  void StartObstacle();
  void StopObstacle();
  [[nodiscard]] bool IsRunning() const { return _running; }
  /// Makes one obstacle now; null without a template or a spawn point.
  engine::GameObject* SpawnObstacle();

  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _obstacleToSpawn;
  engine::Handle<engine::GameObject> _obstacleHabibiToSpawn;
  engine::Handle<engine::GameObject> _normalPassengerObstacle;
  float _obstacleSpeed = 6.0f;
  float _spawnInterval = 2.0f;
  engine::Handle<engine::GameObject> _spawnPoint;
  engine::Handle<engine::GameObject> _targetPoint;

 private:
  static engine::Routine SpawnRoutine(engine::Handle<RoadObstacleBehaviour> self);

  engine::RoutineId _obstacleSpawnCoroutine{};
  bool _running = false;
};

}  // namespace airport
