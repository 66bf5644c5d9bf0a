// The warehouse shelf of one kind of goods: its display item and the pile its spawner fills.
#pragma once

#include "characters/tickets/CollectibleType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace airport {

class CollectibleBulkBehaviour;
class StoreItemBehaviour;
class StoreItemController;

class StoreWarehouseShelfController final : public engine::Component {
  ENGINE_COMPONENT(StoreWarehouseShelfController, "StoreWarehouseShelfController")

 public:
  StoreWarehouseShelfController() = default;
  StoreWarehouseShelfController(const StoreWarehouseShelfController& other)
      : engine::Component(other),
        _storeItemType(other._storeItemType),
        _interactionTransform(other._interactionTransform) {}

  [[nodiscard]] StoreItemType ItemType() const { return _storeItemType; }
  /// Where a shelf employee fetches goods.
  [[nodiscard]] engine::Transform* InteractionTransform() const {
    engine::GameObject* go = _interactionTransform.Get();
    return go != nullptr ? &go->GetTransform() : nullptr;
  }
  [[nodiscard]] StoreItemController* GetStoreItemController() const { return _storeItemController; }
  /// The display item of this shelf's kind; null for a kind without one (logged when created).
  [[nodiscard]] StoreItemBehaviour* StoreItem() const { return _storeItem; }
  /// The warehouse pile: the first pile among the children of this shelf's parent.
  [[nodiscard]] CollectibleBulkBehaviour* GetCollectibleBulkBehaviour() const { return _collectibleBulkBehaviour; }

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

  StoreItemType _storeItemType = StoreItemType::AlcoholBottle;
  engine::Handle<engine::GameObject> _interactionTransform;

 private:
  StoreItemController* _storeItemController = nullptr;
  StoreItemBehaviour* _storeItem = nullptr;
  CollectibleBulkBehaviour* _collectibleBulkBehaviour = nullptr;
};

}  // namespace airport
