/*
 * Shows one random look when the obstacle is made, then waits for a shuttle to run into it. A hit
 * is handled once: the shuttle is told, a poof is spawned, and the obstacle's move ends with the
 * obstacle.
 */
#include "minigames/vip/RoadSpawnBehaviour.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/pool/ObjectPoolManager.h"
#include "minigames/vip/ShuttleBehaviour.h"

namespace airport {

void RoadSpawnBehaviour::Awake() {
  if (_randomObject.empty()) return;
  // The upper bound is exclusive: three looks give an index of 0 to 2.
  const auto chosen = static_cast<std::size_t>(GetWorld().Rng().Range(0, static_cast<int>(_randomObject.size())));
  if (engine::GameObject* look = _randomObject[chosen].Get()) look->SetActive(true);
}

void RoadSpawnBehaviour::OnDisable() { engine::TweenSystem::Of(GetWorld()).Kill(GetTransform()); }

void RoadSpawnBehaviour::OnTriggerEnter(engine::Collider& other) {
  ShuttleBehaviour* shuttle = other.GetGameObject().GetComponentInParent<ShuttleBehaviour>(true);
  // One hit per obstacle: it is gone at the frame's destroy point.
  if (shuttle == nullptr || _hit) return;
  _hit = true;
  shuttle->OnObstacleHit();
  if (ObjectPoolManager* pool = ObjectPoolManager::Instance())
    pool->SpawnObject(ObjectName::PassengerPoofParticle, GetTransform().Position(), engine::Quaternion::Identity());
  // The object outlives this call until the destroy point, so its move is ended here.
  engine::TweenSystem::Of(GetWorld()).Kill(GetTransform());
  GetWorld().Destroy(GetGameObject());
}

void RoadSpawnBehaviour::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "_randomObject", _randomObject); }

}  // namespace airport
