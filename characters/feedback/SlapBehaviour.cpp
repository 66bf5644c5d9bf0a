/*
 * Places a hand on a target with a haptic pulse, while timers started on enable pop a particle and
 * later send the hand back to the pool. The two halves share no state, so reuse depends on the
 * object being enabled anew.
 */
#include "characters/feedback/SlapBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/pool/ObjectPoolManager.h"
#include "ui/feedback/HapticController.h"

namespace airport {

void SlapBehaviour::Slap(engine::Transform& slapTarget) {
  GetTransform().SetParent(&slapTarget, true);
  GetTransform().SetLocalPosition(engine::Vector3{0, 0.5f, 0});
  HapticController::StartMediumHaptic();
}

void SlapBehaviour::OnEnable() {
  auto& tweens = engine::TweenSystem::Of(GetWorld());
  // The timers can outlive the hand, so they hold a handle and do nothing once it is empty.
  engine::Handle<SlapBehaviour> self = this;
  tweens.DelayedCall(0.35f, [self] {
    SlapBehaviour* hand = self.Get();
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (hand == nullptr || pool == nullptr) return;
    pool->SpawnObject(ObjectName::SlapParticle, hand->GetTransform().Position(), engine::Quaternion::Identity());
  });
  tweens.DelayedCall(0.5f, [self] {
    SlapBehaviour* hand = self.Get();
    if (hand == nullptr) return;
    hand->GetGameObject().SetActive(false);
    // Without a pool the hand stays under its target, already inactive.
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance())
      hand->GetTransform().SetParent(&pool->GetTransform(), true);
    hand->GetTransform().SetLocalPosition(engine::Vector3{});
  });
}

}  // namespace airport
