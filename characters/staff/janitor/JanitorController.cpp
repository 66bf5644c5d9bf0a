/*
 * Prepares a restaurant janitor for its state machine and lets table cleaning recognise it. Start
 * gathers the components and the restaurant before handing over to the base class, and the two
 * Initialize hooks then supply the movement controller and the four states. Those states share the
 * controller, which also holds the assigned table through a handle.
 */
#include "characters/staff/janitor/JanitorController.h"

#include "characters/staff/wander/RestaurantStates.h"
#include "economy/restaurants/TableController.h"
#include "engine/core/GameObject.h"

namespace airport {

namespace {
constexpr int kJanitorWanderDepth = 10;
}  // namespace

void JanitorMovementController::OnEnable() {
  WanderAIMovementController::OnEnable();
  BFSDepth = kJanitorWanderDepth;
  // Dropping the old connection first keeps a repeated enable from leaving two subscriptions,
  // which would sample the path twice for each opened table.
  _tableActivated.Disconnect();
  _tableActivated = TableController::OnTableActivated.Add(*this, [this] { CalculatePath(); });
}

void JanitorMovementController::OnDisable() {
  _tableActivated.Disconnect();
  WanderAIMovementController::OnDisable();
}

void JanitorController::Start() {
  // InitializeWanderEmployee copies this pointer, so it has to be filled before the base Start;
  // earlier, the hook would pass on null.
  _movement = GetGameObject().GetComponent<JanitorMovementController>();
  _animation = GetGameObject().GetComponent<JanitorAnimationController>();
  _restaurantManager = GetRelatedRestaurant();
  // It stays where it was placed until its machine sends it.
  if (_movement != nullptr) _movement->StopAISuddenly();
  WanderEmployee::Start();
}

void JanitorController::AssignDirtyTable(TableController* table) { _assignedDirtyTable = table; }

TableController* JanitorController::GetAssignedDirtyTable() const { return _assignedDirtyTable.Get(); }

void JanitorController::InitializeWanderEmployee() { wanderAIMovementController = _movement; }

void JanitorController::InitializeStateMachine() {
  RestaurantIdleState = std::make_unique<airport::RestaurantIdleState>(*this, WanderStateMachine());
  RestaurantCleanState = std::make_unique<airport::RestaurantCleanState>(*this, WanderStateMachine());
  RestaurantWanderState = std::make_unique<airport::RestaurantWanderState>(*this, WanderStateMachine());
  RestaurantSleepState = std::make_unique<airport::RestaurantSleepState>(*this, WanderStateMachine());
  // Initialize comes after all four states are built, so a transition out of idle finds its
  // target.
  WanderStateMachine().Initialize(RestaurantIdleState.get());
  _isStateMachineInitialized = true;
}

void JanitorTrigger::Awake() {
  CharacterTrigger::Awake();
  _janitorController = GetGameObject().GetComponentInParent<JanitorController>(true);
}

bool JanitorTrigger::IsCleanerFatigued() const {
  const JanitorController* janitor = _janitorController.Get();
  // A trigger with no janitor counts as fatigued, so it is never reported as a working cleaner.
  return janitor == nullptr || janitor->IsFatique();
}

CharacterControllerBase* JanitorTrigger::CleanerCharacter() const { return _janitorController.Get(); }

}  // namespace airport
