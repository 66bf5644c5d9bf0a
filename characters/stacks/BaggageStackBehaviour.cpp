/*
 * Throws the player's bags from the stack to a drop point and keeps each bag's texture variant
 * with its piece. A thrown bag leaves the stack at once and a pooled copy flies in its place, so
 * the count does not wait for the animation. DecreaseAllStack starts a routine that repeats the
 * single throw at intervals. The caller learns of progress through callbacks, which come even when
 * no copy could be spawned.
 */
#include "characters/stacks/BaggageStackBehaviour.h"

#include <algorithm>
#include <utility>

#include "characters/tickets/BaggageCollectibleBehaviour.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/pool/ObjectPoolManager.h"
#include "playerdata/PlayerData.h"

namespace airport {

namespace {

constexpr float kThrowHeight = 1.0f;

BaggageCollectibleBehaviour* BagOf(const std::vector<StackPieceBehaviour*>& pieces, std::int32_t index) {
  // An empty stack's index is -1, which must be caught before the cast turns it into a huge size.
  if (index < 0 || static_cast<std::size_t>(index) >= pieces.size()) return nullptr;
  return pieces[static_cast<std::size_t>(index)]->PieceComponent<BaggageCollectibleBehaviour>();
}

// The stack is its owner: the routine ends with it.
engine::Routine ThrowAllBags(BaggageStackBehaviour* stack, std::int32_t n, engine::Vector3 jumpPos,
                             engine::Vector3 lastPos, std::function<void()> onMovementComplete,
                             std::function<void()> onLastJumpComplete,
                             std::function<void(engine::Vector3)> onBaggageMoveComplete) {
  // The count n is fixed at the start. With 3 bags the throws come at 0, 1 and 2 intervals and the
  // last callback at 3; with none it runs without a wait. The callbacks are copied for each bag,
  // since moving them would leave later bags with none.
  for (std::int32_t i = 0; i < n; ++i) {
    stack->DecreaseStackForDropPoint(jumpPos, lastPos, onMovementComplete, onBaggageMoveComplete);
    co_yield engine::WaitForSeconds(TailStackBehaviour::kThrowInterval);
  }
  if (onLastJumpComplete) onLastJumpComplete();
}

}  // namespace

float BaggageStackBehaviour::PieceOffset(std::int32_t index) const {
  const BaggageCollectibleBehaviour* bag = BagOf(StackPieces(), index);
  return bag != nullptr ? bag->OffsetY() : 0.0f;
}

void BaggageStackBehaviour::UpdateBaggageTextureOffset(float offsetY) {
  if (!CanIncrease()) return;
  if (BaggageCollectibleBehaviour* bag = BagOf(StackPieces(), CurrentStackIndex())) bag->SetOffset(offsetY);
}

void BaggageStackBehaviour::DecreaseStackForDropPoint(engine::Vector3 jumpPos, engine::Vector3 lastPos,
                                                      std::function<void()> onJumpComplete,
                                                      std::function<void(engine::Vector3)> onBaggageMoveComplete) {
  if (!CanDecrease()) return;
  const std::int32_t top = CurrentStackIndex();
  // Variant and position are read before UpdateStack takes the top piece off, because afterwards
  // that index no longer names a carried bag.
  const float offset = PieceOffset(top);
  const engine::Vector3 from = PiecePosition(top);
  UpdateStack(false, 0);
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  engine::GameObject* copy =
      pool != nullptr ? pool->SpawnObject(_stackPieceName, from, engine::Quaternion::Identity()) : nullptr;
  if (copy == nullptr) {
    // No copy to show: the calls still come when the bag would have arrived.
    engine::TweenSystem& tweens = engine::TweenSystem::Of(GetWorld());
    tweens.DelayedCall(
        JumpTweenDur,
        [jumped = std::move(onJumpComplete)] {
          if (jumped) jumped();
        },
        engine::TweenClock::Scaled);
    tweens.DelayedCall(
        JumpTweenDur + kSlideDur,
        [lastPos, done = std::move(onBaggageMoveComplete)] {
          if (done) done(lastPos);
        },
        engine::TweenClock::Scaled);
    return;
  }
  // A pooled copy can still wear the variant of an earlier flight, so it is given that of the
  // removed bag.
  if (auto* bag = copy->GetComponent<BaggageCollectibleBehaviour>()) bag->SetOffset(offset);
  engine::Handle<engine::GameObject> flyer(copy);
  engine::TweenJump(copy->GetTransform(), jumpPos, kThrowHeight, 1, JumpTweenDur)
      .OnComplete([flyer, lastPos, onJumpComplete = std::move(onJumpComplete),
                   done = std::move(onBaggageMoveComplete)]() mutable {
        if (onJumpComplete) onJumpComplete();
        engine::GameObject* go = flyer.Get();
        // If the copy is gone when the jump ends there is nothing to slide, so the final callback
        // runs now, two seconds early, rather than not at all.
        if (go == nullptr) {
          if (done) done(lastPos);
          return;
        }
        engine::TweenMove(go->GetTransform(), lastPos, kSlideDur).OnComplete([flyer, lastPos, done = std::move(done)] {
          if (done) done(lastPos);
          if (engine::GameObject* g = flyer.Get()) g->SetActive(false);
        });
      });
}

void BaggageStackBehaviour::DecreaseAllStack(engine::Vector3 jumpPos, engine::Vector3 lastPos,
                                             std::function<void()> onMovementComplete,
                                             std::function<void()> onLastJumpComplete,
                                             std::function<void(engine::Vector3)> onBaggageMoveComplete) {
  StartCoroutine(ThrowAllBags(this, CurrentStackIndex() + 1, jumpPos, lastPos, std::move(onMovementComplete),
                              std::move(onLastJumpComplete), std::move(onBaggageMoveComplete)));
}

void BaggageStackBehaviour::Restore() {
  // The saved amount is held to the capacity, which is the highest index plus one: with 12 saved
  // and a MaxStackIndex of 9, 10 bags are restored.
  RestoreIteration = std::clamp(PlayerData::Instance().CollectedBaggageAmount(), 0, MaxStackIndex() + 1);
  TailStackBehaviour::Restore();
  for (std::int32_t i = 0; i < RestoreIteration; ++i)
    if (BaggageCollectibleBehaviour* bag = BagOf(StackPieces(), i)) bag->Initialize();
}

}  // namespace airport
