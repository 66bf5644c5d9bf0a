/*
 * Sets up the shelf employee: its components, its wander settings and its four states. The
 * movement part resamples its path when a shelf opens, while the controller holds the shelf that
 * the idle state hands over to the filling state.
 */
#include "characters/staff/store/ShelfEmployeeController.h"

#include "characters/stacks/StoreItemStackBehaviour.h"
#include "characters/staff/wander/StoreStates.h"
#include "economy/stores/ShelfController.h"
#include "engine/core/GameObject.h"

namespace airport {

namespace {
constexpr int kShelfWanderDepth = 20;
}  // namespace

void ShelfEmployeeMovementController::OnEnable() {
  WanderAIMovementController::OnEnable();
  BFSDepth = kShelfWanderDepth;
  _shelfActivated.Disconnect();
  _shelfActivated = ShelfController::OnShelfActivated.Add(*this, [this] { CalculatePath(); });
}

void ShelfEmployeeMovementController::OnDisable() {
  _shelfActivated.Disconnect();
  WanderAIMovementController::OnDisable();
}

void ShelfEmployeeController::Start() {
  // Looked up before the base Start, because InitializeWanderEmployee passes this pointer on and
  // would otherwise pass null.
  _movement = GetGameObject().GetComponent<ShelfEmployeeMovementController>();
  _storeItemStack = GetGameObject().GetComponentInChildren<StoreItemStackBehaviour>(true);
  // It stays where it was placed until its machine sends it.
  if (_movement != nullptr) _movement->StopAISuddenly();
  WanderEmployee::Start();
}

void ShelfEmployeeController::AssignStockOutShelf(ShelfController* shelf) { _assignedShelf = shelf; }

// Null when no shelf was assigned or the assigned one is gone.
ShelfController* ShelfEmployeeController::GetAssignedShelf() const { return _assignedShelf.Get(); }

void ShelfEmployeeController::InitializeWanderEmployee() { wanderAIMovementController = _movement; }

void ShelfEmployeeController::InitializeStateMachine() {
  StoreIdleState = std::make_unique<airport::StoreIdleState>(*this, WanderStateMachine());
  StoreShelfFillmentState = std::make_unique<airport::StoreShelfFillmentState>(*this, WanderStateMachine());
  StoreWanderState = std::make_unique<airport::StoreWanderState>(*this, WanderStateMachine());
  StoreSleepState = std::make_unique<airport::StoreSleepState>(*this, WanderStateMachine());
  // Initialize enters the idle state at once, so the states are made first; idle's updates change
  // to the filling or wander slot, which must be filled by then.
  WanderStateMachine().Initialize(StoreIdleState.get());
  _isStateMachineInitialized = true;
}

}  // namespace airport
