/*
 * Keeps a carried stack as one index over a chain of ready-made pieces: a gain or a loss shows or
 * hides a piece, and whatever flies is a separate object moved by tweens. Awake finds the pieces
 * and sets the top index, so it has to run before the rest. Gains and losses go through
 * UpdateStack, which moves the index at once, while the flight and its callback end later. Tween
 * callbacks that need the stack or the flyer hold handles, because either may be gone by then.
 */
#include "characters/stacks/TailStackBehaviour.h"

#include <array>
#include <string_view>
#include <utility>

#include "characters/player/PlayerController.h"
#include "characters/stacks/BaggageStackBehaviour.h"
#include "characters/stacks/StoreItemStackBehaviour.h"
#include "characters/tickets/TicketStackBehaviour.h"
#include "engine/anim/TailSway.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/pool/ObjectPoolManager.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"

namespace airport {

namespace {

constexpr float kFlyInSpread = 3.0f;
constexpr float kFlyInLowest = 2.0f;
constexpr float kFlyInHighest = 3.0f;
constexpr float kSuckInShrink = 0.7f;
// Makes the suck-in move outlast the shrink and the turn beside it: with the defaults those end
// after 0.35 s and the move after 0.45 s, so the clean-up hung on the move comes last.
constexpr float kSuckInExtra = 0.1f;
constexpr float kThrowHeight = 1.0f;
const engine::Vector3 kSuckInPoint{0, 1, 0};

// The scatter copy of a goods model, by the goods name its object carries.
constexpr std::array<std::pair<std::string_view, ObjectName>, 6> kScatterKinds{{
    {"AlcoholBottle", ObjectName::AlcoholBottleForScatter},
    {"Chocolate", ObjectName::ChocolateForScatter},
    {"PerfumeBottle", ObjectName::PerfumeBottleForScatter},
    {"Tshirt", ObjectName::TshirtForScatter},
    {"Pants", ObjectName::PantsForScatter},
    {"Shoes", ObjectName::ShoesForScatter},
}};

engine::Vector3 RandomEuler(engine::Random& rng) {
  return engine::Vector3{static_cast<float>(rng.Range(-180, 180)), static_cast<float>(rng.Range(-180, 180)),
                         static_cast<float>(rng.Range(-180, 180))};
}

// The stack is its owner: the routine ends with it.
engine::Routine ThrowAll(TailStackBehaviour* stack, std::int32_t n, engine::Vector3 jumpPos,
                         std::function<void(engine::Vector3)> onMovementComplete,
                         std::function<void()> onLastJumpComplete) {
  // The count is fixed beforehand, so a piece gained meanwhile does not lengthen the run, and a
  // throw that finds the stack empty does nothing. With n = 3 the throws come at 0, 0.15 and 0.30
  // s and the final callback at 0.45 s.
  for (std::int32_t i = 0; i < n; ++i) {
    stack->DecreaseStack(jumpPos, onMovementComplete);
    co_yield engine::WaitForSeconds(TailStackBehaviour::kThrowInterval);
  }
  if (onLastJumpComplete) onLastJumpComplete();
}

}  // namespace

void TailStackBehaviour::Awake() {
  engine::GameObject& go = GetGameObject();
  _stackPieces = go.GetComponentsInChildren<StackPieceBehaviour>(true);
  StackPieceRenderers = go.GetComponentsInChildren<engine::Renderer>(true);
  _tailAnimator = go.GetComponent<engine::TailSway>();
  // Without pieces the configured count decides, so 50 gives a top index of 49; with 12 pieces it
  // is 11.
  _maxStackIndex = _stackPieces.empty() ? _stackPieceCount - 1 : static_cast<std::int32_t>(_stackPieces.size()) - 1;
  for (std::size_t i = 0; i < _stackPieces.size(); ++i) {
    engine::GameObject& piece = _stackPieces[i]->GetGameObject();
    piece.SetActive(false);
    // Each piece hangs under the one below, so equal local heights add up: with a gap of 0.075,
    // unscaled and upright, piece 3 stands 0.225 above piece 0.
    if (i == 0 || _stackPieceGap <= 0.005f) continue;
    engine::Vector3 local = piece.GetTransform().LocalPosition();
    local.y = _stackPieceGap;
    piece.GetTransform().SetLocalPosition(local);
  }
}

void TailStackBehaviour::ShowPiece(std::int32_t index, bool shown) {
  if (index < 0 || static_cast<std::size_t>(index) >= _stackPieces.size()) return;
  _stackPieces[static_cast<std::size_t>(index)]->GetGameObject().SetActive(shown);
}

void TailStackBehaviour::UpdateStack(bool isIncrease, float delay) {
  if (!isIncrease) {
    // Hidden before the index moves, while the index still names the top piece.
    ShowPiece(_currentStackIndex, false);
    --_currentStackIndex;
    if (_currentStackIndex < 0) ToggleTailAnimator(false);
    return;
  }
  // Goes up now even when the piece shows later, so pieces in flight already take up room. Nothing
  // here stops the index from passing _maxStackIndex on a full stack.
  ++_currentStackIndex;
  if (!_manualAnimatorToggle) ToggleTailAnimator(true);
  if (delay <= 0.01f) {
    ShowPiece(_currentStackIndex, true);
    return;
  }
  // The piece belongs to this index only while the index still reaches it when the delay ends.
  engine::Handle<TailStackBehaviour> self(this);
  // If the index goes from 4 to 5 and back to 4 before the delay ends, the remembered 5 is above 4
  // and the piece stays hidden.
  const std::int32_t index = _currentStackIndex;
  engine::TweenSystem::Of(GetWorld()).DelayedCall(delay, [self, index] {
    if (TailStackBehaviour* stack = self.Get(); stack != nullptr && index <= stack->_currentStackIndex)
      stack->ShowPiece(index, true);
  });
}

void TailStackBehaviour::IncreaseStack(const std::function<void()>& onStackIncrease) {
  if (!CanIncrease()) return;
  UpdateStack(true, 0);
  if (onStackIncrease) onStackIncrease();
}

void TailStackBehaviour::DecreaseStack(const std::function<void()>& onStackDecrease) {
  if (!CanDecrease()) return;
  UpdateStack(false, 0);
  if (onStackDecrease) onStackDecrease();
}

engine::Vector3 TailStackBehaviour::PiecePosition(std::int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= _stackPieces.size()) return GetTransform().Position();
  return _stackPieces[static_cast<std::size_t>(index)]->GetTransform().Position();
}

void TailStackBehaviour::ReturnFlyer(engine::GameObject& flyer) {
  if (ObjectPoolManager* pool = ObjectPoolManager::Instance())
    pool->ReturnToPool(&flyer);
  else
    flyer.SetActive(false);
}

void TailStackBehaviour::IncreaseStack(engine::GameObject* collectedObject, std::function<void()> callback,
                                       engine::Transform* parent) {
  if (parent == nullptr) {
    PlayerController* player = PlayerController::Find();
    parent = player != nullptr ? &player->GetTransform() : &GetTransform();
  }
  // Counted before the flight. With _maxStackIndex 11 and the index at 10, the first of two quick
  // gains takes it to 11 and the second only plays its flight.
  if (CanIncrease()) UpdateStack(true, JumpTweenDur + VacuumTweenDur);
  if (collectedObject == nullptr) {
    // Nothing to fly: the landing still comes when a flight would have ended.
    engine::TweenSystem::Of(GetWorld())
        .DelayedCall(
            JumpTweenDur + VacuumTweenDur + kSuckInExtra,
            [callback = std::move(callback)] {
              if (callback) callback();
            },
            engine::TweenClock::Scaled);
    return;
  }
  engine::Transform& t = collectedObject->GetTransform();
  engine::TweenSystem& tweens = engine::TweenSystem::Of(GetWorld());
  // Otherwise an older tween and the new ones would write to the same transform.
  tweens.Kill(t);
  engine::Random& rng = GetWorld().Rng();
  const engine::Vector3 p = GetTransform().Position();
  const engine::Vector3 point{rng.Range(p.x - kFlyInSpread, p.x + kFlyInSpread),
                              rng.Range(p.y + kFlyInLowest, p.y + kFlyInHighest),
                              rng.Range(p.z - kFlyInSpread, p.z + kFlyInSpread)};
  const engine::Vector3 scale = t.LocalScale();
  const engine::Vector3 firstTurn = RandomEuler(rng);
  const engine::Vector3 secondTurn = RandomEuler(rng);
  _isAnimPlaying = true;
  engine::Handle<TailStackBehaviour> self(this);
  engine::Handle<engine::GameObject> flyer(collectedObject);
  engine::Handle<engine::GameObject> to(&parent->GetGameObject());
  // Copied, like the scale and the turn, so the second leg can play without reading the stack,
  // which may be gone.
  const float suckIn = VacuumTweenDur;
  engine::TweenMove(t, point, JumpTweenDur)
      .SetEase(engine::Ease::OutSine)
      .OnComplete([self, flyer, to, scale, suckIn, secondTurn, callback = std::move(callback)]() mutable {
        engine::GameObject* go = flyer.Get();
        if (go == nullptr) {
          EndFlyIn(self, flyer, scale, std::move(callback));
          return;
        }
        engine::Transform& ft = go->GetTransform();
        // The move that follows is in local space, so the object keeps up with a parent that walks
        // on. If the parent is gone, the object stays where it hangs.
        if (engine::GameObject* target = to.Get()) ft.SetParent(&target->GetTransform(), true);
        engine::TweenLocalMove(ft, kSuckInPoint, suckIn + kSuckInExtra)
            .OnComplete([self, flyer, scale, callback = std::move(callback)]() mutable {
              EndFlyIn(self, flyer, scale, std::move(callback));
            });
        engine::TweenScale(ft, scale * kSuckInShrink, suckIn);
        engine::TweenRotate(ft, secondTurn, suckIn);
      });
  engine::TweenRotate(t, firstTurn, JumpTweenDur);
}

// Static and given handles, so a flight can be finished without its stack: the object, the flag
// and the callback are each dealt with on their own.
void TailStackBehaviour::EndFlyIn(engine::Handle<TailStackBehaviour> self, engine::Handle<engine::GameObject> flyer,
                                  engine::Vector3 scale, std::function<void()> callback) {
  if (engine::GameObject* go = flyer.Get()) {
    go->SetActive(false);
    ReturnFlyer(*go);
    // Undoes the shrink, so the object does not stay at 0.7 of its size for its next use.
    go->GetTransform().SetLocalScale(scale);
  }
  if (TailStackBehaviour* stack = self.Get()) stack->_isAnimPlaying = false;
  // A gain landing still counts when its stack has gone meanwhile.
  if (callback) callback();
}

// Unlike the fly-in above, a null object ends this at once: no piece is added and the callback
// does not run.
void TailStackBehaviour::IncreaseStackJump(engine::GameObject* collectedObject, std::function<void()> callback) {
  if (collectedObject == nullptr) return;
  engine::Transform& t = collectedObject->GetTransform();
  engine::TweenSystem::Of(GetWorld()).Kill(t);
  // Read before UpdateStack moves the index, and kept between 0 and _maxStackIndex - 1. With
  // _maxStackIndex 11, index 4 gives 5, and both 10 and 11 give 10; with _maxStackIndex 0 the
  // result of -1 is raised to 0.
  std::int32_t target = _currentStackIndex + 1;
  if (target > _maxStackIndex - 1) target = _maxStackIndex - 1;
  if (target < 0) target = 0;
  t.SetParent(&GetTransform(), true);
  if (static_cast<std::size_t>(target) < _stackPieces.size()) {
    const StackPieceBehaviour& piece = *_stackPieces[static_cast<std::size_t>(target)];
    engine::TweenLocalRotate(t, piece.ModelTransform().LocalRotation(), JumpTweenDur);
  }
  engine::Handle<engine::GameObject> flyer(collectedObject);
  engine::TweenJump(t, PiecePosition(target), kThrowHeight, 1, JumpTweenDur + kSuckInExtra)
      .OnComplete([flyer, callback = std::move(callback)] {
        if (engine::GameObject* go = flyer.Get()) {
          go->SetActive(false);
          ReturnFlyer(*go);
          go->GetTransform().SetLocalScale(engine::Vector3{1, 1, 1});
        }
        if (callback) callback();
      });
  // With the defaults the piece shows after 0.45 s and the object lands after 0.55 s, so at normal
  // time scale they overlap briefly instead of leaving a gap.
  if (CanIncrease()) UpdateStack(true, JumpTweenDur);
}

void TailStackBehaviour::DecreaseStack(engine::Vector3 jumpPos,
                                       std::function<void(engine::Vector3)> onMovementComplete) {
  if (!CanDecrease()) return;
  // Must be read first: after UpdateStack the index names the piece below, or is -1 after the last
  // piece, which would give the stack's own position.
  const engine::Vector3 from = PiecePosition(_currentStackIndex);
  UpdateStack(false, 0);
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  engine::GameObject* copy =
      pool != nullptr ? pool->SpawnObject(_stackPieceName, from, engine::Quaternion::Identity()) : nullptr;
  if (copy == nullptr) {
    // No copy to show: the throw still lands when it would have.
    engine::TweenSystem::Of(GetWorld())
        .DelayedCall(
            JumpTweenDur,
            [jumpPos, done = std::move(onMovementComplete)] {
              if (done) done(jumpPos);
            },
            engine::TweenClock::Scaled);
    return;
  }
  engine::Handle<engine::GameObject> flyer(copy);
  engine::TweenJump(copy->GetTransform(), jumpPos, kThrowHeight, 1, JumpTweenDur)
      .OnComplete([flyer, jumpPos, done = std::move(onMovementComplete)] {
        if (engine::GameObject* go = flyer.Get()) go->SetActive(false);
        if (done) done(jumpPos);
      });
}

void TailStackBehaviour::DecreaseAllStack(engine::Vector3 jumpPos,
                                          std::function<void(engine::Vector3)> onMovementComplete,
                                          std::function<void()> onLastJumpComplete) {
  StartCoroutine(
      ThrowAll(this, _currentStackIndex + 1, jumpPos, std::move(onMovementComplete), std::move(onLastJumpComplete)));
}

void TailStackBehaviour::ScatterObjects(bool isStoreTailStack) {
  if (_currentStackIndex < 0) return;
  auto* goods = dynamic_cast<StoreItemStackBehaviour*>(this);
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  for (engine::Renderer* renderer : StackPieceRenderers) {
    // Shown pieces are told by their active objects, so a piece still waiting for its delay gets
    // no copy, though the index it took is cleared below.
    if (renderer == nullptr || !renderer->GetGameObject().ActiveInHierarchy()) continue;
    if (isStoreTailStack) {
      // The name only has to contain the goods name, so "Tshirt (2)" matches "Tshirt", and the
      // first match in the table wins. Without a match the kind set before stays.
      const std::string& name = renderer->GetGameObject().Name();
      for (const auto& [goodsName, kind] : kScatterKinds)
        if (name.find(goodsName) != std::string::npos) {
          _scatterObjectName = kind;
          break;
        }
      if (goods != nullptr) goods->RemoveFromLast();
    }
    engine::Transform& rt = renderer->GetTransform();
    if (pool != nullptr) (void)pool->SpawnObject(_scatterObjectName, rt.Position(), rt.Rotation());
  }
  // Comes after the loop, which looks for active pieces; hidden any earlier, they would leave no
  // copies.
  DecreaseAllStack(std::function<void()>{});
  PlayerData::Instance().SetCollectedFreeShopItemAmount(0);
  // Captures nothing and looks the player up afresh, so neither the stack nor the player has to
  // outlive the wait.
  engine::TweenSystem::Of(GetWorld()).DelayedCall(kScatterReturnDelay, [] {
    PlayerController* player = PlayerController::Find();
    if (player == nullptr) return;
    if (GameConfig::BaggageCarryEnabled() && PlayerData::Instance().CollectedBaggageAmount() > 0) {
      if (TailStackBehaviour* baggage = player->GetBaggageStackBehaviour()) baggage->ToggleRenderers(true);
    } else if (TicketStackBehaviour* tickets = player->GetTicketStackBehaviour()) {
      tickets->ReturnTicketsFromBag();
    }
  });
}

void TailStackBehaviour::ScatterTopObject() {
  if (!CanDecrease()) return;
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  if (pool == nullptr) return;
  const engine::Transform& top = static_cast<std::size_t>(_currentStackIndex) < _stackPieces.size()
                                     ? _stackPieces[static_cast<std::size_t>(_currentStackIndex)]->GetTransform()
                                     : GetTransform();
  (void)pool->SpawnObject(_scatterObjectName, top.Position(), top.Rotation());
}

void TailStackBehaviour::DecreaseAllStack(const std::function<void()>& onStackDecrease) {
  // Counted beforehand because each step lowers the index. The callback runs once per piece: index
  // 4 gives five calls.
  for (std::int32_t n = _currentStackIndex + 1; n > 0; --n) DecreaseStack(onStackDecrease);
}

void TailStackBehaviour::Restore() {
  _currentStackIndex = -1;
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(_stackPieces.size()); ++i) ShowPiece(i, false);
  // Starting from -1, a RestoreIteration of 3 ends at index 2. Room is not tested, so the number
  // must not exceed _maxStackIndex + 1.
  for (std::int32_t i = 0; i < RestoreIteration; ++i) UpdateStack(true, 0);
}

void TailStackBehaviour::ToggleTailAnimator(bool isEnabled) {
  _tailAnimatorOn = isEnabled;
  if (_tailAnimator != nullptr) _tailAnimator->SetEnabled(isEnabled);
}

void TailStackBehaviour::ToggleRenderers(bool isEnabled) {
  // Leaves the objects active, so pieces made invisible here still count as shown in
  // ScatterObjects.
  for (engine::Renderer* renderer : StackPieceRenderers)
    if (renderer != nullptr) renderer->SetEnabled(isEnabled);
}

void TailStackBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_stackPieceGap", _stackPieceGap);
  engine::Field(v, "_stackPieceName", _stackPieceName);
  engine::Field(v, "_scatterObjectName", _scatterObjectName);
  engine::Field(v, "_manualAnimatorToggle", _manualAnimatorToggle);
  engine::Field(v, "_stackPieceCount", _stackPieceCount);
}

}  // namespace airport
