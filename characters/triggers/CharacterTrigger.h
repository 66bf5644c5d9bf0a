// The contact colliders of characters: zones ask the entering collider for one to learn who entered.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/physics/Collider.h"

namespace airport {

class CharacterControllerBase;
class EmployeeController;
class EmployeeManagerController;
class PassengerController;
class PlayerController;
class PlayerOriginSoundBehaviour;

/// On a character's trigger collider; the controller is found on the object or its parents when
/// the component is created. Subclasses add their typed controller the same way.
class CharacterTrigger : public engine::Component {
 public:
  [[nodiscard]] CharacterControllerBase* GetCharacterControllerBase() const { return _characterControllerBase; }
  void Awake() override;

 protected:
  CharacterTrigger() = default;
  CharacterTrigger(const CharacterTrigger& other) : engine::Component(other) {}

 private:
  CharacterControllerBase* _characterControllerBase = nullptr;
};

/// The player's contact collider. Touching a member of staff that sleeps wakes it with a hand
/// slap (WakeFatiguedEmployee) and the player's slap sound. Leaving a building's working circle ends operating that
/// building: the circle's pulse stops and the player's working building is cleared, so the next
/// drag end leaves the player idle.
class PlayerTrigger final : public CharacterTrigger {
  ENGINE_COMPONENT(PlayerTrigger, "PlayerTrigger")

 public:
  /// Local position the collider takes while out of reach of every zone.
  static constexpr engine::Vector3 OutOfReach{0, 1000, 0};

  PlayerTrigger() = default;
  PlayerTrigger(const PlayerTrigger& other) : CharacterTrigger(other), _collider(other._collider) {}

  [[nodiscard]] PlayerController* GetPlayerController() const { return _playerController; }
  /// Off: the collider moves out of reach of every zone; on: back to where it was created.
  void ToggleColliderPos(bool isEnabled);

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  engine::Handle<engine::Collider> _collider;
  PlayerController* _playerController = nullptr;
  engine::Handle<PlayerOriginSoundBehaviour> _playerOriginSoundBehaviour;
  engine::Vector3 _initialColliderLocalPos{};
};

class PassengerTrigger final : public CharacterTrigger {
  ENGINE_COMPONENT(PassengerTrigger, "PassengerTrigger")

 public:
  PassengerTrigger() = default;
  PassengerTrigger(const PassengerTrigger& other) : CharacterTrigger(other) {}
  [[nodiscard]] PassengerController* GetPassengerController() const { return _passengerController; }
  void Awake() override;

 private:
  PassengerController* _passengerController = nullptr;
};

/// A member of staff's contact collider: the player's and the manager's triggers look for it.
class EmployeeTrigger final : public CharacterTrigger {
  ENGINE_COMPONENT(EmployeeTrigger, "EmployeeTrigger")

 public:
  EmployeeTrigger() = default;
  EmployeeTrigger(const EmployeeTrigger& other) : CharacterTrigger(other) {}
  [[nodiscard]] EmployeeController* GetEmployeeController() const { return _employeeController; }
  void Awake() override;

 private:
  EmployeeController* _employeeController = nullptr;
};

/// The staff manager's contact collider: while its station's shift runs, touching a member of staff
/// that sleeps wakes it with a hand slap (no sound).
class EmployeeManagerTrigger final : public CharacterTrigger {
  ENGINE_COMPONENT(EmployeeManagerTrigger, "EmployeeManagerTrigger")

 public:
  EmployeeManagerTrigger() = default;
  EmployeeManagerTrigger(const EmployeeManagerTrigger& other) : CharacterTrigger(other) {}
  [[nodiscard]] EmployeeManagerController* GetEmployeeManagerController() const { return _employeeManagerController; }
  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  EmployeeManagerController* _employeeManagerController = nullptr;
};

/// When `touched` carries an employee's trigger whose employee sleeps: a pooled hand slap is put
/// on the employee and the employee is woken (ResetFatique). True when it woke one.
bool WakeFatiguedEmployee(const engine::Collider& touched);

/// The player's trigger carried by `collider` (on its object or a parent), or null: how zones tell
/// the player from everything else that enters them.
[[nodiscard]] PlayerTrigger* PlayerTriggerOf(const engine::Collider& collider);

}  // namespace airport
