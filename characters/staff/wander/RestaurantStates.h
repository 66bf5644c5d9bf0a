// The janitor's states: look for the nearest dirty table, stand at it until it is clean, wander, or sleep.
#pragma once

#include "characters/staff/wander/SharedStates.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"

namespace airport {

class JanitorController;
class RestaurantManager;
class TableController;

/// The restaurant's dirty table nearest to the janitor is taken for cleaning, else the janitor
/// wanders.
class RestaurantIdleState final : public State {
 public:
  using State::State;
  void Enter() override;
  void LogicUpdate() override;

 private:
  RestaurantManager* _restaurantManager = nullptr;
  engine::Handle<TableController> _tableController;
};

/// Walks to the table's working point and waits there: the table's cleaning zone counts the
/// janitor in like the player and cleans the table; the state only waits for it to stop being
/// dirty. Tiring on the way ends the state (the sleep state stops the walk).
class RestaurantCleanState final : public State {
 public:
  using State::State;
  void Enter() override;
  void LogicUpdate() override;
  void Exit() override;

  [[nodiscard]] TableController* DirtyTable() const { return _dirtyTable.Get(); }

 private:
  engine::Handle<TableController> _dirtyTable;
  JanitorController* _janitorController = nullptr;
  engine::Vector3 _closestWorkingPoint{};
  bool _isCleaningProcessActive = false;
};

class RestaurantWanderState final : public WanderState {
 public:
  RestaurantWanderState(WanderEmployee& employee, StateMachine& machine)
      : WanderState(employee, machine, &WanderEmployee::RestaurantIdleState, &WanderEmployee::RestaurantSleepState) {}
};

/// Stops at once; back to idle once woken.
class RestaurantSleepState final : public SleepState {
 public:
  RestaurantSleepState(WanderEmployee& employee, StateMachine& machine)
      : SleepState(employee, machine, &WanderEmployee::RestaurantIdleState) {}
};

}  // namespace airport
