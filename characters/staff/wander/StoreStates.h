// The shelf employee's states: look for a shelf short of goods, restock it, wander, or sleep.
#pragma once

#include "characters/staff/wander/SharedStates.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"

namespace airport {

class ShelfController;
class ShelfEmployeeController;
class StoreManager;

/// A stock-out shelf of the store (nearest first) is taken for restocking, else the employee wanders.
class StoreIdleState final : public State {
 public:
  using State::State;
  void Enter() override;
  void LogicUpdate() override;

 private:
  StoreManager* _storeManager = nullptr;
  engine::Handle<ShelfController> _shelfController;
};

/// One trip: to the warehouse shelf of the shelf's goods, at most `_maxCapacity` goods into the
/// employee's stack (never more than the shelf has room for), to the shelf, the goods onto its
/// pile. While the trip runs the shelf is marked, so other shelf staff pass it over; tiring on the
/// way gives the shelf up and cancels the walk.
class StoreShelfFillmentState final : public State {
 public:
  static constexpr int MaxCapacity = 4;

  using State::State;
  void Enter() override;
  void LogicUpdate() override;
  void Exit() override;

 private:
  void StartFill();
  void OnStorageReached();
  void OnShelfReached();

  int _maxCapacity = MaxCapacity;
  engine::Handle<ShelfController> _stockOutShelf;
  ShelfEmployeeController* _shelfEmployeeController = nullptr;
  engine::Vector3 _closestWorkingPoint{};
  bool _isProcessActive = false;
};

class StoreWanderState final : public WanderState {
 public:
  StoreWanderState(WanderEmployee& employee, StateMachine& machine)
      : WanderState(employee, machine, &WanderEmployee::StoreIdleState, &WanderEmployee::StoreSleepState) {}
};

/// Stops at once; back to idle once woken.
class StoreSleepState final : public SleepState {
 public:
  StoreSleepState(WanderEmployee& employee, StateMachine& machine)
      : SleepState(employee, machine, &WanderEmployee::StoreIdleState) {}
};

}  // namespace airport
