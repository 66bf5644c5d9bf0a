/*
 * Takes one reusable bag through drop, landing, rest and removal with tweens on its root and main
 * object. SetChest starts a drop whose completion shows the landed parts; CloseChestMove shrinks
 * the root and then hides everything. Landing has no flag of its own: the zone object's active
 * state stands for it. CollectChestMoney only pays and leaves the bag where it is.
 */
#include "progression/rewards/ChestBehaviour.h"

#include "characters/player/PlayerController.h"
#include "characters/tickets/CollectibleManager.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

namespace airport {

namespace {

void Show(const engine::Handle<engine::GameObject>& go, bool active) {
  if (engine::GameObject* g = go.Get()) g->SetActive(active);
}

}  // namespace

// Copies the object handles only; the copy starts hidden, with no tickets and no running tweens.
ChestBehaviour::ChestBehaviour(const ChestBehaviour& other)
    : engine::Component(other),
      _chest(other._chest),
      _chestShadow(other._chestShadow),
      _chestFbx(other._chestFbx),
      _chestZone(other._chestZone) {}

void ChestBehaviour::OnEnable() { SetChestVisibility(false); }

void ChestBehaviour::OnDisable() { _spin.Kill(); }

// Showing turns on the main object alone, since the other parts wait for the landing; hiding turns
// off all four.
void ChestBehaviour::SetChestVisibility(bool visible) {
  _chestVisibility = visible;
  Show(_chest, visible);
  if (visible) return;
  SetChestShadow(false);
  SetChestFBX(false);
  SetChestZone(false);
}

void ChestBehaviour::SetChestShadow(bool active) { Show(_chestShadow, active); }
void ChestBehaviour::SetChestFBX(bool active) { Show(_chestFbx, active); }
void ChestBehaviour::SetChestZone(bool active) { Show(_chestZone, active); }

bool ChestBehaviour::HasLanded() const {
  const engine::GameObject* zone = _chestZone.Get();
  return _chestVisibility && zone != nullptr && zone->ActiveSelf();
}

void ChestBehaviour::SetChest(engine::Vector3 targetPos, std::int32_t money) {
  // CloseChestMove leaves the root at scale 0, so without this reset the next drop could not be
  // seen.
  GetTransform().SetLocalScale({1, 1, 1});
  ChestMoney = money;
  OpenChestMove(targetPos);
}

void ChestBehaviour::OpenChestMove(engine::Vector3 targetPos) {
  // A take-away still running would hide the new bag when it completes.
  KillTweens();
  engine::Transform& t = GetTransform();
  t.SetPosition({targetPos.x, targetPos.y + kDropHeight, targetPos.z});
  SetChestVisibility(true);
  SetChestShadow(false);
  SetChestFBX(false);
  SetChestZone(false);
  engine::Handle<ChestBehaviour> self(this);
  // The fall ends at the fixed height 0.8, whatever targetPos.y is: a target at y = 2 starts at 42
  // and falls 41.2.
  _move = engine::TweenMoveY(t, kLandedHeight, kFallSeconds).OnComplete([self] {
    if (ChestBehaviour* bag = self.Get()) {
      bag->SetChestShadow(true);
      bag->SetChestFBX(true);
      bag->SetChestZone(true);
    }
  });
  // Each loop adds a whole turn, so the restart shows no jump; linear easing keeps the speed at
  // 360 / 2.5 = 144 degrees per second.
  if (engine::GameObject* chest = _chest.Get())
    _spin = engine::TweenLocalRotate(chest->GetTransform(), engine::Vector3{0, 360, 0}, kSpinSeconds,
                                     engine::RotateMode::LocalAxisAdd)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Restart)
                .SetClock(engine::TweenClock::Real);
}

void ChestBehaviour::CloseChestMove() {
  SetChestZone(false);
  _takeAway.Kill();
  engine::Handle<ChestBehaviour> self(this);
  _takeAway = engine::TweenScale(GetTransform(), 0.0f, kTakeAwaySeconds).OnComplete([self] {
    if (ChestBehaviour* bag = self.Get()) {
      // Visibility drops only after the shrink, so ChestVisibility still holds during it while
      // HasLanded is already false.
      bag->SetChestVisibility(false);
      bag->_spin.Kill();
      bag->_move.Kill();
    }
  });
}

void ChestBehaviour::CollectChestMoney(bool success) {
  if (!success) return;
  if (CollectibleManager* collectibles = CollectibleManager::Instance())
    collectibles->OnChestPopUpTicketCollected(ChestMoney);
  if (PlayerController* player = PlayerController::Find()) player->IsBusyForPet = false;
}

void ChestBehaviour::KillTweens() {
  _spin.Kill();
  _move.Kill();
  _takeAway.Kill();
}

void ChestBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_chest", _chest);
  engine::Field(v, "_chestShadow", _chestShadow);
  engine::Field(v, "_chestFbx", _chestFbx);
  engine::Field(v, "_chestZone", _chestZone);
}

}  // namespace airport
