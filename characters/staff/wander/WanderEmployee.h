// Base of the staff that stroll between jobs: their wander movement part and their state machine.
#pragma once

#include <memory>

#include "characters/staff/EmployeeController.h"
#include "characters/staff/wander/State.h"
#include "engine/tween/Tween.h"

namespace airport {

class WanderAIMovementController;

/// 1 s of real time after its first frame (even while the game is paused) the kind's movement
/// part is taken (InitializeWanderEmployee) and its machine made and started
/// (InitializeStateMachine); from then on each frame runs the current state's LogicUpdate after
/// the character's own state tick. Each kind fills only its own group of states.
class WanderEmployee : public EmployeeController {
 public:
  /// Seconds of real time between the first frame and the machine's start.
  static constexpr float StateMachineDelay = 1.0f;

  virtual void InitializeStateMachine() = 0;
  virtual void InitializeWanderEmployee() = 0;

  [[nodiscard]] WanderAIMovementController* GetWanderAIMovementController() const { return wanderAIMovementController; }
  [[nodiscard]] StateMachine& WanderStateMachine() { return _wanderStateMachine; }
  [[nodiscard]] State* CurrentWanderState() const { return _wanderStateMachine.CurrentState; }
  [[nodiscard]] bool IsStateMachineInitialized() const { return _isStateMachineInitialized; }

  void Start() override;
  void Update() override;

  std::unique_ptr<State> RestaurantIdleState;
  std::unique_ptr<State> RestaurantWanderState;
  std::unique_ptr<State> RestaurantCleanState;
  std::unique_ptr<State> RestaurantSleepState;
  std::unique_ptr<State> StoreIdleState;
  std::unique_ptr<State> StoreWanderState;
  std::unique_ptr<State> StoreShelfFillmentState;
  std::unique_ptr<State> StoreSleepState;
  std::unique_ptr<State> WakeUpManagerIdleState;
  std::unique_ptr<State> WakeUpManagerWanderState;
  std::unique_ptr<State> WakeUpManagerSlapState;

 protected:
  WanderEmployee() = default;
  WanderEmployee(const WanderEmployee& other) : EmployeeController(other) {}

  /// The employee's own first-frame handler (its upgrade link), then the delayed machine start.
  void StartWanderMachineLater();

  WanderAIMovementController* wanderAIMovementController = nullptr;
  bool _isStateMachineInitialized = false;

 private:
  StateMachine _wanderStateMachine;
  engine::Tween _machineStart;
};

}  // namespace airport
