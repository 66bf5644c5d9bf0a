// The restocking zone of one shelf: the player (or a shelf employee) walking in moves carried goods
// of the shelf's kind onto the shelf's saved pile.
#pragma once

#include "characters/tickets/CollectibleType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"

namespace airport {

class CollectibleBulkBehaviour;
class StoreController;
class StoreItemStackBehaviour;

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

  /// Moves the carried goods of the zone's kind onto the shelf's pile, one counted good per arrival
  /// while the pile has room; surplus goods are lost. On a full pile the player keeps its goods
  /// and a shelf employee's still leave its stack. The zone is ready again 0.5 s of real time later.
  void PlaceItemsToShelf(StoreItemStackBehaviour* stack, bool isPlayer);

  void Awake() override;
  /// The player walking in, not in the middle of a stack animation, restocks the shelf.
  void OnTriggerEnter(engine::Collider& other) override;
  void VisitFields(engine::FieldVisitor& v) override;

  StoreType _storeType = StoreType::Cloth;
  StoreItemType _storeItemType = StoreItemType::AlcoholBottle;

 private:
  CollectibleBulkBehaviour* _inventoryBulk = nullptr;
  StoreController* _storeController = nullptr;
};

}  // namespace airport
