// The restocking zone of one shelf: the player (or a shelf employee) walking in moves carried goods
// of the shelf's kind onto the shelf's saved pile.
#pragma once

#include "characters/tickets/CollectibleType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace airport {

class CollectibleBulkBehaviour;
class StoreController;

class StoreInventoryController final : public engine::Component {
  ENGINE_COMPONENT(StoreInventoryController, "StoreInventoryController")

 public:
  StoreInventoryController() = default;
  StoreInventoryController(const StoreInventoryController& other)
      : engine::Component(other), _storeType(other._storeType), _storeItemType(other._storeItemType) {}

  /// The shelf's pile: the first among the zone's children.
  [[nodiscard]] CollectibleBulkBehaviour* InventoryBulk() const { return _inventoryBulk; }
  [[nodiscard]] StoreController* GetStoreController() const { return _storeController; }
  [[nodiscard]] StoreType GetStoreType() const { return _storeType; }
  [[nodiscard]] StoreItemType GetStoreItemType() const { return _storeItemType; }
  bool IsReady = true;
  bool OnInventoryAnim = false;

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

  StoreType _storeType = StoreType::Cloth;
  StoreItemType _storeItemType = StoreItemType::AlcoholBottle;

 private:
  CollectibleBulkBehaviour* _inventoryBulk = nullptr;
  StoreController* _storeController = nullptr;
};

}  // namespace airport
