/*
 * Lets characters react when their trigger colliders meet others. Waking a component looks up its
 * controller once and keeps the pointer, so later contacts need no search. The player's and the
 * manager's contacts both go through WakeFatiguedEmployee, which reads the employee from the
 * touched object's trigger and tells the caller whether anyone was woken. The caller decides what
 * follows: the player adds a sound, the manager first needs an active station.
 */
#include "characters/triggers/CharacterTrigger.h"

#include "airport/buildings/WorkingCircleBehaviour.h"
#include "characters/base/CharacterControllerBase.h"
#include "characters/feedback/SlapBehaviour.h"
#include "characters/passengers/PassengerController.h"
#include "characters/player/PlayerController.h"
#include "characters/staff/EmployeeController.h"
#include "characters/staff/manager/EmployeeManagerController.h"
#include "characters/staff/manager/EmployeeManagerStationBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "foundation/pool/ObjectPoolManager.h"
#include "ui/audio/PlayerOriginSoundBehaviour.h"

namespace airport {

void CharacterTrigger::Awake() {
  _characterControllerBase = GetGameObject().GetComponentInParent<CharacterControllerBase>(true);
}

void PlayerTrigger::Awake() {
  // The override replaces the base method, so without this call GetCharacterControllerBase would
  // stay null.
  CharacterTrigger::Awake();
  _playerController = GetGameObject().GetComponentInParent<PlayerController>(true);
  _playerOriginSoundBehaviour = GetWorld().FindObjectOfType<PlayerOriginSoundBehaviour>(true);
  // A collider already set in the field wins; the object's own collider is the fallback for an
  // empty handle.
  if (_collider.Get() == nullptr) _collider = GetGameObject().GetComponent<engine::Collider>();
  // Must be read before ToggleColliderPos moves the collider, since this is the position it
  // returns to.
  if (engine::Collider* collider = _collider.Get()) _initialColliderLocalPos = collider->GetTransform().LocalPosition();
}

void PlayerTrigger::ToggleColliderPos(bool isEnabled) {
  engine::Collider* collider = _collider.Get();
  if (collider == nullptr) return;
  collider->GetTransform().SetLocalPosition(isEnabled ? _initialColliderLocalPos : OutOfReach);
}

void PlayerTrigger::OnTriggerEnter(engine::Collider& other) {
  // Touching staff that is awake, or anything that is not staff, ends here without a sound.
  if (!WakeFatiguedEmployee(other)) return;
  if (PlayerOriginSoundBehaviour* sound = _playerOriginSoundBehaviour.Get()) sound->PlaySlapSound();
}

void PlayerTrigger::OnTriggerExit(engine::Collider& other) {
  WorkingCircleBehaviour* circle = other.GetGameObject().GetComponent<WorkingCircleBehaviour>();
  if (circle == nullptr || _playerController == nullptr) return;
  circle->StopCircleAnimation();
  _playerController->SetWorkingBuilding(nullptr);
}

void PlayerTrigger::VisitFields(engine::FieldVisitor& v) {
  CharacterTrigger::VisitFields(v);
  engine::Field(v, "_collider", _collider);
}

void PassengerTrigger::Awake() {
  CharacterTrigger::Awake();
  _passengerController = GetGameObject().GetComponentInParent<PassengerController>(true);
}

void EmployeeTrigger::Awake() {
  CharacterTrigger::Awake();
  _employeeController = GetGameObject().GetComponentInParent<EmployeeController>(true);
}

void EmployeeManagerTrigger::Awake() {
  CharacterTrigger::Awake();
  _employeeManagerController = GetGameObject().GetComponentInParent<EmployeeManagerController>(true);
}

void EmployeeManagerTrigger::OnTriggerEnter(engine::Collider& other) {
  const EmployeeManagerController* manager = _employeeManagerController;
  const EmployeeManagerStationBehaviour* station = manager != nullptr ? manager->GetManagerStationBehaviour() : nullptr;
  // The result is dropped because no sound depends on it here.
  if (station != nullptr && station->IsStationActive()) (void)WakeFatiguedEmployee(other);
}

bool WakeFatiguedEmployee(const engine::Collider& touched) {
  const EmployeeTrigger* trigger = touched.GetGameObject().GetComponent<EmployeeTrigger>();
  EmployeeController* employee = trigger != nullptr ? trigger->GetEmployeeController() : nullptr;
  // Tested before the pool is used, so a contact that wakes nobody spawns no hand.
  if (employee == nullptr || !employee->IsFatique()) return false;
  // The hand is only a visual extra: with no pool, no spawned object or no SlapBehaviour the
  // employee is still woken and the result is still true.
  if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) {
    if (engine::GameObject* hand = pool->SpawnObject(ObjectName::HandSlap)) {
      if (SlapBehaviour* slap = hand->GetComponent<SlapBehaviour>()) slap->Slap(employee->GetTransform());
    }
  }
  employee->ResetFatique();
  return true;
}

PlayerTrigger* PlayerTriggerOf(const engine::Collider& collider) {
  // Searches the parents too, unlike WakeFatiguedEmployee, which looks for the trigger on the
  // touched object alone.
  return collider.GetGameObject().GetComponentInParent<PlayerTrigger>(true);
}

}  // namespace airport
