/*
 * Prepares the staff manager that walks to sleeping employees. Awake finds its movement and
 * animation components and its station, Start halts wandering before the base class takes over,
 * and the Initialize hooks supply the movement controller and the wake-up states, with idle as the
 * first.
 */
#include "characters/staff/manager/EmployeeManagerController.h"

#include "airport/buildings/BuildingControllerBase.h"
#include "characters/base/CharacterMoveState.h"
#include "characters/staff/EmployeeStates.h"
#include "characters/staff/manager/EmployeeManagerStationBehaviour.h"
#include "characters/staff/wander/WakeUpManagerStates.h"
#include "engine/core/GameObject.h"

namespace airport {

namespace {
constexpr int kWholeWalkableArea = 10000;
}  // namespace

void EmployeeManagerMovementController::OnEnable() {
  WanderAIMovementController::OnEnable();
  // Set after the base OnEnable, so this depth holds whatever the base does with the field.
  BFSDepth = kWholeWalkableArea;
  _buildingActivated.Disconnect();
  _buildingActivated =
      BuildingControllerBase::BuildingActivated.Add(*this, [this](BuildingType, bool) { CalculatePath(); });
}

void EmployeeManagerMovementController::OnDisable() {
  _buildingActivated.Disconnect();
  WanderAIMovementController::OnDisable();
}

void EmployeeManagerStateController::InitializeStates() {
  IdleState = std::make_unique<EmployeeIdleState>();
  MoveState = std::make_unique<EmployeeMoveState>();
}

void EmployeeManagerController::Awake() {
  WanderEmployee::Awake();
  engine::GameObject& go = GetGameObject();
  employeeManagerMovementController = go.GetComponentInChildren<EmployeeManagerMovementController>(true);
  employeeManagerAnimationController = go.GetComponentInChildren<EmployeeManagerAnimationController>(true);
  // The station is looked up through the parents, unlike the two components above, so a manager
  // placed outside a station's hierarchy has a null station.
  _employeeManagerStationBehaviour = go.GetComponentInParent<EmployeeManagerStationBehaviour>(true);
}

void EmployeeManagerController::Start() {
  if (employeeManagerMovementController != nullptr) employeeManagerMovementController->StopAISuddenly();
  WanderEmployee::Start();
}

void EmployeeManagerController::InitializeWanderEmployee() {
  // Passes on what Awake found, which is null when no movement component exists in the hierarchy.
  wanderAIMovementController = employeeManagerMovementController;
}

void EmployeeManagerController::InitializeStateMachine() {
  WakeUpManagerIdleState = std::make_unique<airport::WakeUpManagerIdleState>(*this, WanderStateMachine());
  WakeUpManagerSlapState = std::make_unique<airport::WakeUpManagerSlapState>(*this, WanderStateMachine());
  WakeUpManagerWanderState = std::make_unique<airport::WakeUpManagerWanderState>(*this, WanderStateMachine());
  // The machine enters idle only once the slap and wander states exist as well.
  WanderStateMachine().Initialize(WakeUpManagerIdleState.get());
  _isStateMachineInitialized = true;
}

}  // namespace airport
