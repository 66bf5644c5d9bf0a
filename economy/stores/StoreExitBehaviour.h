// The zone at a store's exit: the player walking out drops the goods it still carries.
#pragma once

#include "characters/tickets/CollectibleType.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

namespace airport {

class PlayerController;

/// Only a zone whose `_collectibleType` is StoreItem does anything.
class StoreExitBehaviour final : public engine::Component {
  ENGINE_COMPONENT(StoreExitBehaviour, "StoreExitBehaviour")

 public:
  /// Scatters everything the player's goods stack of `_storeType` carries.
  void DropCarriedGoods(PlayerController& player) const;

  void OnTriggerEnter(engine::Collider& other) override;
  void VisitFields(engine::FieldVisitor& v) override;

  CollectibleType _collectibleType = CollectibleType::StoreItem;
  StoreType _storeType = StoreType::Cloth;
};

}  // namespace airport
