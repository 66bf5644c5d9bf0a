// The shelf employee of a store: carries goods from the warehouse shelves to the customer shelves.
#pragma once

#include "characters/movement/WanderAIMovementController.h"
#include "characters/staff/wander/WanderEmployee.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace airport {

class ShelfController;
class StoreItemStackBehaviour;
class StoreManager;

/// Wanders near where it starts (search depth 20) and samples its points again when a shelf opens.
class ShelfEmployeeMovementController final : public WanderAIMovementController {
  ENGINE_COMPONENT(ShelfEmployeeMovementController, "ShelfEmployeeMovementController")

 public:
  ShelfEmployeeMovementController() = default;
  ShelfEmployeeMovementController(const ShelfEmployeeMovementController& other) = default;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Connection _shelfActivated;
};

/// Hired into a store (EmployeeController::Initialize with the store); its machine starts in the
/// store idle state 1 s after its first frame. It tires and is woken like all staff.
class ShelfEmployeeController final : public WanderEmployee {
  ENGINE_COMPONENT(ShelfEmployeeController, "ShelfEmployeeController")

 public:
  ShelfEmployeeController() = default;
  ShelfEmployeeController(const ShelfEmployeeController& other) : WanderEmployee(other) {}

  void InitializeStateMachine() override;
  void InitializeWanderEmployee() override;

  void AssignStockOutShelf(ShelfController* shelf);
  [[nodiscard]] ShelfController* GetAssignedShelf() const;
  [[nodiscard]] StoreManager* GetStoreManager() const { return GetRelatedStore(); }
  [[nodiscard]] StoreItemStackBehaviour* StoreItemStack() const { return _storeItemStack; }
  [[nodiscard]] ShelfEmployeeMovementController* GetShelfEmployeeMovementController() const { return _movement; }

  void Start() override;

 private:
  ShelfEmployeeMovementController* _movement = nullptr;
  StoreItemStackBehaviour* _storeItemStack = nullptr;
  engine::Handle<ShelfController> _assignedShelf;
};

}  // namespace airport
