/*
 * Drives a delivery truck through one visit. MoveIn brings the model to the unloading point, and
 * on arrival UnloadCargo starts a routine that opens the doors, drops the boxes on the cargo pile
 * one at a time and then calls MoveOut. MoveOut shakes the truck, closes the doors, drives off and
 * switches the model off. The steps are chained by tween completions and that routine, each
 * holding a handle that it resolves again, so the chain ends if the controller is gone.
 */
#include "economy/restaurants/TruckController.h"

#include "airport/game/InGameController.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "economy/restaurants/BoxAreaBehaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/routines/CoroutineController.h"

namespace airport {

namespace {
constexpr float kSpeed = 5.0f;          // units per second, in and out
constexpr double kCargoInterval = 0.2;  // scaled seconds between two boxes
constexpr float kShakeSeconds = 4.0f;
constexpr float kShakeStrength = 1.5f;
constexpr int kShakeVibrato = 100;
constexpr float kShakeRandomness = 90.0f;
constexpr float kDoorSeconds = 0.2f;
constexpr float kDoorsOpen = 90.0f;
}  // namespace

void TruckController::Awake() { _unloadRoutineKey = "_unloadRoutineKey" + GetWorld().NewGuid(); }

void TruckController::OnEnable() {
  engine::Handle<TruckController> self = this;
  _levelDisposed = InGameController::LevelDisposed.Add(*this, [self] {
    if (TruckController* t = self.Get()) t->Dispose();
  });
}

void TruckController::OnDisable() { _levelDisposed.Disconnect(); }

void TruckController::KillTruckTweens() const {
  if (engine::GameObject* model = truck.Get()) engine::TweenSystem::Of(GetWorld()).Kill(model->GetTransform());
}

// The routine is stopped before the tweens are killed; still running, it could call MoveOut later
// and start new ones.
void TruckController::Dispose() {
  if (CoroutineController::IsCoroutineRunning(_unloadRoutineKey)) CoroutineController::StopCoroutine(_unloadRoutineKey);
  KillTruckTweens();
  GetGameObject().SetActive(false);
}

bool TruckController::IsParkedAway() const {
  const engine::GameObject* model = truck.Get();
  return model == nullptr || !model->ActiveSelf();
}

// One box is enough to count as full; the pile's capacity plays no part. KitchenInventoryFull uses
// the same rule.
bool TruckController::CargoSpaceFull() const {
  const CollectibleBulkBehaviour* pile = _cargoBulk.Get();
  return pile != nullptr && pile->CurrentCollectibleCount() > 0;
}

bool TruckController::KitchenInventoryFull() const {
  const CollectibleBulkBehaviour* pile = _kitchenInventoryBulk.Get();
  return pile != nullptr && pile->CurrentCollectibleCount() > 0;
}

// Without a model or an arrival point nothing happens and the callback is not called. Otherwise it
// runs on arrival, before unloading starts.
void TruckController::MoveIn(std::function<void()> callback) {
  engine::GameObject* model = truck.Get();
  const engine::GameObject* in = _moveInTransform.Get();
  if (model == nullptr || in == nullptr) return;
  KillTruckTweens();
  _onMoveInAnimation = true;
  // A hidden truck is first placed at the departure point, if there is one; a visible one drives
  // on from where it stands.
  if (!model->ActiveSelf()) {
    if (const engine::GameObject* out = _moveOutTransform.Get())
      model->GetTransform().SetPosition(out->GetTransform().Position());
    model->SetActive(true);
  }
  engine::Handle<TruckController> self = this;
  engine::TweenMove(model->GetTransform(), in->GetTransform().Position(), kSpeed)
      .SetSpeedBased()
      .OnComplete([self, callback = std::move(callback)] {
        TruckController* t = self.Get();
        if (t == nullptr) return;
        if (BoxAreaBehaviour* marker = t->_firstArea.Get()) marker->PlayPointer();
        if (callback) callback();
        t->UnloadCargo();
      });
}

void TruckController::MoveOut(std::function<void()> callback) {
  engine::GameObject* model = truck.Get();
  if (model == nullptr || !model->ActiveSelf()) return;
  KillTruckTweens();
  engine::Handle<TruckController> self = this;
  engine::TweenShakeRotation(model->GetTransform(), kShakeSeconds,
                             engine::Vector3{kShakeStrength, kShakeStrength, kShakeStrength}, kShakeVibrato,
                             kShakeRandomness)
      .OnComplete([self, callback = std::move(callback)] {
        TruckController* t = self.Get();
        engine::GameObject* m = t != nullptr ? t->truck.Get() : nullptr;
        const engine::GameObject* out = t != nullptr ? t->_moveOutTransform.Get() : nullptr;
        if (m == nullptr) return;
        // The door tween is not waited for, so the doors swing shut during the first 0.2 s of the
        // drive.
        t->TruckDoors(0);
        // Without a departure point the target is the truck's own position; the move covers no
        // distance, but its completion still hides the model.
        const engine::Vector3 to = out != nullptr ? out->GetTransform().Position() : m->GetTransform().Position();
        engine::TweenMove(m->GetTransform(), to, kSpeed).SetSpeedBased().OnComplete([self, callback] {
          TruckController* t2 = self.Get();
          if (t2 == nullptr) return;
          // Runs while the model is still switched on; it is hidden just afterwards.
          if (callback) callback();
          t2->KillTruckTweens();
          if (engine::GameObject* m2 = t2->truck.Get()) m2->SetActive(false);
        });
      });
}

// The two doors turn in mirror image: 90 gives the left one 90 and the right one -90, and 0 brings
// both back.
void TruckController::TruckDoors(float y) {
  if (engine::GameObject* left = _leftDoor.Get())
    engine::TweenLocalRotate(left->GetTransform(), engine::Vector3{0, y, 0}, kDoorSeconds);
  if (engine::GameObject* right = _rightDoor.Get())
    engine::TweenLocalRotate(right->GetTransform(), engine::Vector3{0, -y, 0}, kDoorSeconds);
}

void TruckController::UnloadCargo() {
  // Any earlier unloading is stopped first, so two routines never drop boxes at the same time.
  if (CoroutineController::IsCoroutineRunning(_unloadRoutineKey)) CoroutineController::StopCoroutine(_unloadRoutineKey);
  CoroutineController::StartCoroutine(UnloadRoutine(this), _unloadRoutineKey);
}

engine::Routine TruckController::UnloadRoutine(engine::Handle<TruckController> self) {
  TruckController* t = self.Get();
  if (t == nullptr) co_return;
  // The count is copied once, so changing the field during unloading does not affect this visit.
  // With 5 boxes, the first drops after 0.2 s, the last after 1.0 s, and the truck starts leaving
  // at 1.2 s. A count of zero or less drops nothing and leaves after 0.2 s.
  std::int32_t left = t->_cargoCount;
  t->TruckDoors(kDoorsOpen);
  // The pile is marked not ready for the whole unloading and ready again once the interval after
  // the last box has passed.
  if (CollectibleBulkBehaviour* pile = t->_cargoBulk.Get()) pile->IsReady = false;
  co_yield engine::WaitForSeconds(kCargoInterval);
  while (left > 0) {
    if ((t = self.Get()) == nullptr) co_return;
    // Without a pile the loop still counts down, so the truck waits the same time and leaves.
    if (CollectibleBulkBehaviour* pile = t->_cargoBulk.Get()) {
      const engine::GameObject* from = t->_cargoUnloadPoint.Get();
      pile->PutCollectibleToBulk(from != nullptr ? from->GetTransform().Position() : pile->GetTransform().Position(),
                                 false);
    }
    co_yield engine::WaitForSeconds(kCargoInterval);
    --left;
  }
  if ((t = self.Get()) == nullptr) co_return;
  t->_onMoveInAnimation = false;
  if (CollectibleBulkBehaviour* pile = t->_cargoBulk.Get()) pile->IsReady = true;
  t->MoveOut();
}

void TruckController::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "truck", truck);
  engine::Field(v, "_moveOutTransform", _moveOutTransform);
  engine::Field(v, "_moveInTransform", _moveInTransform);
  engine::Field(v, "_cargoBulk", _cargoBulk);
  engine::Field(v, "_kitchenInventoryBulk", _kitchenInventoryBulk);
  engine::Field(v, "_cargoUnloadPoint", _cargoUnloadPoint);
  engine::Field(v, "_cargoCount", _cargoCount);
  engine::Field(v, "_leftDoor", _leftDoor);
  engine::Field(v, "_rightDoor", _rightDoor);
  engine::Field(v, "_firstArea", _firstArea);
}

}  // namespace airport
