/*
 * Moves the manager between its station and sleeping staff. While the station's shift runs, idle
 * looks for a sleeper, stores it on the manager and changes to the slap state, or to wandering if
 * there is none. The slap state walks to the sleeper and waits until it is awake, gone, or the
 * shift is over. Entering idle without a running shift sends the manager home, and idle's updates
 * then wait for the next shift.
 */
#include "characters/staff/wander/WakeUpManagerStates.h"

#include "characters/staff/manager/EmployeeManagerController.h"
#include "characters/staff/manager/EmployeeManagerStationBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace airport {

namespace {
EmployeeManagerController* ManagerOf(State& state) {
  return dynamic_cast<EmployeeManagerController*>(&state.wanderEmployee());
}
}  // namespace

void WakeUpManagerIdleState::Enter() {
  State::Enter();
  _targetEmployee = nullptr;
  // The manager and its station are looked up until the manager is found, then kept for later
  // entries.
  if (_employeeManagerController == nullptr) {
    _employeeManagerController = ManagerOf(*this);
    if (_employeeManagerController != nullptr)
      _empManagerStationBehaviour = _employeeManagerController->GetManagerStationBehaviour();
  }
  // An entry with _isInit set leaves the manager where it stands; the flag is cleared below, so
  // later entries can send it home.
  if (_empManagerStationBehaviour != nullptr && !_empManagerStationBehaviour->IsStationActive() && !_isInit)
    ReturnToStation();
  _isInit = false;
}

void WakeUpManagerIdleState::ReturnToStation() {
  EmployeeManagerController* manager = _employeeManagerController;
  EmployeeManagerStationBehaviour* station = _empManagerStationBehaviour;
  EmployeeManagerMovementController* movement = manager->GetEmployeeManagerMovementController();
  const float away = engine::Vector3::Distance(manager->GetTransform().Position(), station->GetTransform().Position());
  // Already close enough: no walk is ordered and the return flag stays clear, so updates are not
  // held up.
  if (away < ReturnDistance || movement == nullptr) return;
  // Holds LogicUpdate back until the walk reports its arrival, so a shift started on the way home
  // is taken up only then.
  _isReturnToStation = true;
  engine::Handle<EmployeeManagerController> self = manager;
  engine::Handle<EmployeeManagerStationBehaviour> home = station;
  movement->MoveToPointWithCallback(station->StationManagerInitPosition(), [this, self, home] {
    EmployeeManagerController* m = self.Get();
    EmployeeManagerStationBehaviour* s = home.Get();
    // Tested before _isReturnToStation is written, because this state belongs to the manager and
    // is gone with it.
    if (m == nullptr) return;
    _isReturnToStation = false;
    if (s != nullptr) m->GetTransform().SetLocalRotation(s->StationManagerInitRotation());
    if (CharacterAnimationController* animation = m->GetCharacterAnimationController()) animation->PlayIdle();
  });
}

void WakeUpManagerIdleState::LogicUpdate() {
  if (!IsStateUpdatable || _isReturnToStation) return;
  if (_empManagerStationBehaviour == nullptr || !_empManagerStationBehaviour->IsStationActive()) return;
  if (EmployeeController* sleeper = _empManagerStationBehaviour->TryGetTargetEmployee()) {
    _targetEmployee = sleeper;
    // Must precede the change, as the slap state's Enter fetches the target from the manager at
    // once.
    _employeeManagerController->AssignTargetEmployee(sleeper);
    stateMachine->ChangeState(wanderEmployee().WakeUpManagerSlapState.get());
    return;
  }
  stateMachine->ChangeState(wanderEmployee().WakeUpManagerWanderState.get());
}

void WakeUpManagerSlapState::Enter() {
  State::Enter();
  if (_empManagerController == nullptr) {
    _empManagerController = ManagerOf(*this);
    if (_empManagerController != nullptr)
      _empManagerStationBehaviour = _empManagerController->GetManagerStationBehaviour();
  }
  if (_empManagerController == nullptr) return;
  _targetEmployee = _empManagerController->GetTargetEmployee();
  EmployeeController* target = _targetEmployee.Get();
  EmployeeManagerMovementController* movement = _empManagerController->GetEmployeeManagerMovementController();
  // The position is read once on entry; the walk does not follow a target that moves later.
  if (target != nullptr && movement != nullptr) movement->MoveToPoint(target->GetTransform().Position());
}

void WakeUpManagerSlapState::LogicUpdate() {
  if (!IsStateUpdatable) return;
  State* idle = wanderEmployee().WakeUpManagerIdleState.get();
  // A shift that ends during the walk sends the manager to idle, whose Enter then orders the way
  // home.
  if (_empManagerStationBehaviour == nullptr || !_empManagerStationBehaviour->IsStationActive()) {
    stateMachine->ChangeState(idle);
    return;
  }
  // A target gone from the level is given up like one that is awake.
  const EmployeeController* target = _targetEmployee.Get();
  // This state does not wake the target itself; it only watches for its tiredness to end.
  if (target == nullptr || !target->IsFatique()) stateMachine->ChangeState(idle);
}

void WakeUpManagerSlapState::Exit() {
  _targetEmployee = nullptr;
  State::Exit();
}

}  // namespace airport
