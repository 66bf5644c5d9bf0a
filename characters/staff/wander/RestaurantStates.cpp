/*
 * Runs the janitor's search and cleaning. Idle asks the restaurant for a dirty table near the
 * janitor, stores it on the janitor and changes to the clean state, which reads it back on entry.
 * The clean state sends the janitor there once, then checks each update whether the table is clean
 * or the janitor tired.
 */
#include "characters/staff/wander/RestaurantStates.h"

#include "characters/base/CharacterAnimationController.h"
#include "characters/movement/WanderAIMovementController.h"
#include "characters/staff/janitor/JanitorController.h"
#include "economy/restaurants/RestaurantManager.h"
#include "economy/restaurants/TableController.h"

namespace airport {

namespace {
JanitorController* JanitorOf(State& state) { return dynamic_cast<JanitorController*>(&state.wanderEmployee()); }
}  // namespace

void RestaurantIdleState::Enter() {
  State::Enter();
  _tableController = nullptr;
  if (CharacterAnimationController* animation = wanderEmployee().GetCharacterAnimationController())
    animation->PlayIdle();
  if (_restaurantManager == nullptr) _restaurantManager = wanderEmployee().GetRelatedRestaurant();
}

void RestaurantIdleState::LogicUpdate() {
  if (!IsStateUpdatable) return;
  JanitorController* janitor = JanitorOf(*this);
  if (_restaurantManager != nullptr && janitor != nullptr) {
    const engine::Vector3 at = janitor->GetTransform().Position();
    if (TableController* table = _restaurantManager->TryGetDirtyTable(&at)) {
      _tableController = table;
      // Must come before ChangeState, which runs the clean state's Enter at once, and that reads
      // the assigned table.
      janitor->AssignDirtyTable(table);
      stateMachine->ChangeState(wanderEmployee().RestaurantCleanState.get());
      return;
    }
  }
  stateMachine->ChangeState(wanderEmployee().RestaurantWanderState.get());
}

void RestaurantCleanState::Enter() {
  State::Enter();
  if (_janitorController == nullptr) _janitorController = JanitorOf(*this);
  _dirtyTable = _janitorController != nullptr ? _janitorController->GetAssignedDirtyTable() : nullptr;
}

void RestaurantCleanState::LogicUpdate() {
  if (!IsStateUpdatable) return;
  // Checked before the table, so a tired janitor sleeps even when the table has just become clean.
  if (SleepIfTired(*this, *stateMachine, &WanderEmployee::RestaurantSleepState)) return;
  TableController* table = _dirtyTable.Get();
  if (table == nullptr || !table->IsTableDirty()) {
    stateMachine->ChangeState(wanderEmployee().RestaurantIdleState.get());
    return;
  }
  // The walk is ordered once per visit; later updates only do the checks above.
  if (_isCleaningProcessActive) return;
  WanderAIMovementController* movement = wanderEmployee().GetWanderAIMovementController();
  // Without a movement or a free point the flag stays clear, so the next update tries again.
  if (movement == nullptr || !table->TryGetClosestWorkingPoint(wanderEmployee().GetTransform(), _closestWorkingPoint))
    return;
  _isCleaningProcessActive = true;
  movement->MoveToPoint(_closestWorkingPoint);
}

void RestaurantCleanState::Exit() {
  _dirtyTable = nullptr;
  _isCleaningProcessActive = false;
  State::Exit();
}

}  // namespace airport
