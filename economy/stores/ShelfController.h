// A store shelf: sells one kind of goods from its saved pile to the customer at the front of its queue.
#pragma once

#include "airport/buildings/BuildingControllerBase.h"
#include "characters/tickets/CollectibleType.h"
#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace airport {

class ShelfTrigger;
class StoreInventoryController;
class StoreManager;

/// The shelf serves itself: the front customer is kept the worker's wait (0.5 s with a shelf
/// employee at work, else 0.75 s), then held until the pile has a good and a cash-desk queue of the
/// store has room; it takes the last good (the saved count drops by one), leaves the queue and is
/// ready for a desk. The routine rests 1 s after each customer and idles (1 s polls) while the
/// shelf is not bought.
class ShelfController final : public BuildingControllerBase {
  ENGINE_COMPONENT(ShelfController, "ShelfController")

 public:
  ShelfController() = default;
  ShelfController(const ShelfController& other);

  /// Raised after any shelf was bought.
  static inline engine::StaticEvent<> OnShelfActivated;
  static void ResetStatics() { OnShelfActivated.Clear(); }

  [[nodiscard]] StoreItemType ItemType() const { return _itemType; }
  /// The pile holds at least one good.
  [[nodiscard]] bool HasStock() const;
  /// The room left on the pile; 0 without a pile.
  [[nodiscard]] int RequiredStockCount() const;
  /// The goods on the pile now; 0 without a pile.
  [[nodiscard]] int StockCount() const;
  /// Where a shelf employee stands to restock: 0.95 of the way from the shelf to the trigger box's
  /// point nearest `from`. False (the zero point and an error line) without a box trigger.
  bool TryGetClosestWorkingPoint(const engine::Transform& from, engine::Vector3& point) const;
  void ActivateBuilding() override;
  void Dispose() override;

  /// The shelf's pile: the first among its children.
  [[nodiscard]] CollectibleBulkBehaviour* InventoryBulk() const;
  [[nodiscard]] StoreManager* GetStoreManager() const { return _storeManager; }
  [[nodiscard]] StoreInventoryController* InventoryController() const { return _inventoryController; }
  /// True while a shelf employee is bringing goods here (its restocking state sets and clears it).
  bool ProcessStartedForStack = false;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  StoreItemType _itemType = StoreItemType::AlcoholBottle;
  engine::Handle<engine::GameObject> _interactionTransform;
  engine::Handle<engine::GameObject> _interactable;

 private:
  static engine::Routine ShelfProcessRoutine(engine::Handle<ShelfController> self);

  mutable engine::Handle<CollectibleBulkBehaviour> _inventoryBulk;
  StoreManager* _storeManager = nullptr;
  ShelfTrigger* _shelfTrigger = nullptr;
  engine::BoxCollider* _shelfTriggerCollider = nullptr;
  StoreInventoryController* _inventoryController = nullptr;

  ENGINE_STATIC_RESET(ShelfController, ResetStatics);
};

/// A store cash desk: needs a worker (the player on its spot or an awake cashier); takes two
/// tickets from each customer into its pile and, once the next stage has a free standing slot,
/// hands the customer back to the pipeline.
class StoreCashDeskController final : public BuildingControllerBase {
  ENGINE_COMPONENT(StoreCashDeskController, "StoreCashDeskController")

 public:
  void Dispose() override;
  [[nodiscard]] StoreManager* GetStoreManager() const { return _storeManager; }

  void Awake() override;
  void Start() override;

 private:
  static engine::Routine CashDeskProcessRoutine(engine::Handle<StoreCashDeskController> self);

  StoreManager* _storeManager = nullptr;
};

}  // namespace airport
