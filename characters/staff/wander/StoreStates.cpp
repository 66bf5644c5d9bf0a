/*
 * Drives restocking as a chain of updates and walk callbacks. Idle picks a shelf, stores it on the
 * employee and changes to the filling state, whose first untired update starts the trip. Reaching
 * the warehouse shelf loads the stack and orders the second walk; reaching the customer shelf
 * unloads it and returns to idle. The shelf's mark and _isProcessActive span the whole trip, and
 * Exit clears both however the trip ends.
 */
#include "characters/staff/wander/StoreStates.h"

#include <algorithm>

#include "characters/base/CharacterAnimationController.h"
#include "characters/stacks/StoreItemStackBehaviour.h"
#include "characters/staff/store/ShelfEmployeeController.h"
#include "characters/tickets/CollectibleBehaviour.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "economy/stores/ShelfController.h"
#include "economy/stores/StoreInventoryController.h"
#include "economy/stores/StoreManager.h"
#include "economy/stores/StoreWarehouseShelfController.h"
#include "engine/core/GameObject.h"

namespace airport {

namespace {
ShelfEmployeeController* ShelfEmployeeOf(State& state) {
  return dynamic_cast<ShelfEmployeeController*>(&state.wanderEmployee());
}

void PlayIdle(WanderEmployee& employee) {
  if (CharacterAnimationController* animation = employee.GetCharacterAnimationController()) animation->PlayIdle();
}

void ToggleCarrying(WanderEmployee& employee, bool carrying) {
  if (CharacterAnimationController* animation = employee.GetCharacterAnimationController())
    animation->ToggleCarrying(carrying);
}
}  // namespace

void StoreIdleState::Enter() {
  State::Enter();
  _shelfController = nullptr;
  PlayIdle(wanderEmployee());
  if (_storeManager == nullptr) _storeManager = wanderEmployee().GetRelatedStore();
}

void StoreIdleState::LogicUpdate() {
  if (!IsStateUpdatable) return;
  ShelfEmployeeController* employee = ShelfEmployeeOf(*this);
  ShelfController* shelf = nullptr;
  if (_storeManager != nullptr && employee != nullptr && _storeManager->TryGetStockOutShelf(shelf, employee) &&
      shelf != nullptr) {
    _shelfController = shelf;
    // Stored before the change, since the filling state's Enter runs inside ChangeState and reads
    // the shelf from the employee.
    employee->AssignStockOutShelf(shelf);
    stateMachine->ChangeState(wanderEmployee().StoreShelfFillmentState.get());
    return;
  }
  stateMachine->ChangeState(wanderEmployee().StoreWanderState.get());
}

void StoreShelfFillmentState::Enter() {
  State::Enter();
  if (_shelfEmployeeController == nullptr) _shelfEmployeeController = ShelfEmployeeOf(*this);
  _stockOutShelf = _shelfEmployeeController != nullptr ? _shelfEmployeeController->GetAssignedShelf() : nullptr;
}

void StoreShelfFillmentState::LogicUpdate() {
  if (!IsStateUpdatable) return;
  if (SleepIfTired(*this, *stateMachine, &WanderEmployee::StoreSleepState)) return;
  ShelfController* shelf = _stockOutShelf.Get();
  // Also ends a trip under way when the shelf is gone or has been filled by someone else in the
  // meantime.
  if (shelf == nullptr || shelf->RequiredStockCount() <= 0) {
    stateMachine->ChangeState(wanderEmployee().StoreIdleState.get());
    return;
  }
  if (!_isProcessActive) StartFill();
}

void StoreShelfFillmentState::StartFill() {
  ShelfController* shelf = _stockOutShelf.Get();
  StoreManager* store = wanderEmployee().GetRelatedStore();
  _isProcessActive = true;
  // Marked before the checks below; if one fails, the change to idle runs Exit, which takes the
  // mark off again.
  shelf->ProcessStartedForStack = true;
  StoreWarehouseShelfController* storage = nullptr;
  if (store != nullptr)
    for (StoreWarehouseShelfController* s : store->Storages())
      if (s != nullptr && s->ItemType() == shelf->ItemType()) {
        // The first warehouse shelf with the same item type wins; null entries are passed over.
        storage = s;
        break;
      }
  WanderAIMovementController* movement = wanderEmployee().GetWanderAIMovementController();
  const engine::Transform* pickUp = storage != nullptr ? storage->InteractionTransform() : nullptr;
  // The standing point at the customer shelf is found now and kept for the second walk, so the
  // employee does not load goods it has no place to deliver from.
  if (pickUp == nullptr || movement == nullptr ||
      !shelf->TryGetClosestWorkingPoint(wanderEmployee().GetTransform(), _closestWorkingPoint)) {
    // No warehouse shelf for these goods or no place to stand at the shelf: the trip is given up
    // (the exit releases the shelf).
    stateMachine->ChangeState(wanderEmployee().StoreIdleState.get());
    return;
  }
  engine::Handle<WanderEmployee> self = &wanderEmployee();
  engine::Handle<StoreWarehouseShelfController> from = storage;
  movement->MoveToPointWithCallback(pickUp->Position(), [this, self, from] {
    // The employee owns this state, so its handle is tested before the member is read. A cleared
    // _isProcessActive means the trip was given up during the walk.
    if (self && from && _isProcessActive) OnStorageReached();
  });
}

void StoreShelfFillmentState::OnStorageReached() {
  ShelfController* shelf = _stockOutShelf.Get();
  StoreItemStackBehaviour* stack = _shelfEmployeeController->StoreItemStack();
  StoreManager* store = wanderEmployee().GetRelatedStore();
  if (shelf == nullptr || stack == nullptr || store == nullptr) return;
  CollectibleBulkBehaviour* pile = nullptr;
  for (StoreWarehouseShelfController* s : store->Storages())
    if (s != nullptr && s->ItemType() == shelf->ItemType()) {
      pile = s->GetCollectibleBulkBehaviour();
      break;
    }
  // The need is read on arrival, not at the start, so stock added during the walk lowers the load.
  // With the capacity of 4, a need of 6 gives 4, a need of 2 gives 2, and a negative need gives 0.
  const int wanted = std::min(std::max(shelf->RequiredStockCount(), 0), _maxCapacity);
  // Ends early when the pile runs out: with 4 wanted and 3 in the pile, 3 goods are taken.
  for (int i = 0; pile != nullptr && i < wanted && pile->CurrentCollectibleCount() > 0; ++i) {
    CollectibleBehaviour* good = pile->GetCurrentCollectible();
    if (good == nullptr) break;
    // Taken off the pile before it joins the stack, so the next round sees a different current
    // good.
    pile->RemoveCurrentCollectible(good);
    stack->AddToStack(*good);
  }
  ToggleCarrying(wanderEmployee(), true);
  engine::Handle<WanderEmployee> self = &wanderEmployee();
  if (WanderAIMovementController* movement = wanderEmployee().GetWanderAIMovementController())
    movement->MoveToPointWithCallback(_closestWorkingPoint, [this, self] {
      if (self && _isProcessActive) OnShelfReached();
    });
}

void StoreShelfFillmentState::OnShelfReached() {
  ShelfController* shelf = _stockOutShelf.Get();
  StoreItemStackBehaviour* stack = _shelfEmployeeController->StoreItemStack();
  if (shelf != nullptr && stack != nullptr) {
    if (StoreInventoryController* inventory = shelf->InventoryController()) {
      inventory->PlaceItemsToShelf(stack, false);
    } else {
      // A shelf without its restock zone takes the goods straight onto its pile.
      CollectibleBulkBehaviour* shelfPile = shelf->InventoryBulk();
      const StoreItemType type = shelf->ItemType();
      // Counted once before the loop, because removing goods would otherwise move the loop's
      // limit.
      const int carried = stack->GetNumberOfSpecificTypeInCurrentList(type);
      engine::Handle<CollectibleBulkBehaviour> target = shelfPile;
      const engine::Vector3 at =
          shelfPile != nullptr ? shelfPile->GetTransform().Position() : shelf->GetTransform().Position();
      for (int i = 0; i < carried; ++i)
        stack->RemoveFromList(false, type, at, at, [target](engine::Vector3) {
          if (CollectibleBulkBehaviour* p = target.Get()) p->PutCollectibleToBulk(true);
        });
      stack->RefreshStack(false);
    }
    shelf->ProcessStartedForStack = false;
  }
  ToggleCarrying(wanderEmployee(), false);
  // Idle then looks for a shelf afresh, so a shelf still short after this load can be picked for
  // another trip.
  stateMachine->ChangeState(wanderEmployee().StoreIdleState.get());
}

void StoreShelfFillmentState::Exit() {
  // Cleared before the walk is stopped, so a walk callback arriving from here on does nothing.
  _isProcessActive = false;
  // The mark comes off while the handle still points at the shelf; left on, it would keep other
  // staff away.
  if (ShelfController* shelf = _stockOutShelf.Get()) shelf->ProcessStartedForStack = false;
  _stockOutShelf = nullptr;
  StopWalkAtOnce(wanderEmployee());
  State::Exit();
}

}  // namespace airport
