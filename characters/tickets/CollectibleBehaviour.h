// One collectible piece in a pile or on a carried stack; each kind announces its collection.
#pragma once

#include "characters/tickets/CollectibleType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"

namespace airport {

/// The kinds override the operations they use; every operation of the base does nothing.
class CollectibleBehaviour : public engine::Component {
 public:
  /// The piece has been collected; `canIncrease` tells the listener whether it adds to the balance.
  virtual void InvokeCollected(bool canIncrease) { (void)canIncrease; }
  virtual void InvokeFreeShopItemCollected(StoreType storeType, StoreItemType storeItemType) {
    (void)storeType;
    (void)storeItemType;
  }
  /// Prepares the piece when it is put into a pile or shown on a stack.
  virtual void Initialize() {}
  virtual void InitializeFreeShopItem(StoreItemType storeItemType, bool placeOnShelf) {
    (void)storeItemType;
    (void)placeOnShelf;
  }

  void ToggleRenderer(bool isEnabled);
  [[nodiscard]] CollectibleType GetCollectibleType() const { return _collectibleType; }
  [[nodiscard]] engine::Renderer* GetCollectibleRenderer() const { return CollectibleRenderer.Get(); }

  void VisitFields(engine::FieldVisitor& v) override;

  CollectibleType _collectibleType = CollectibleType::Ticket;
  engine::Handle<engine::Renderer> CollectibleRenderer;

 protected:
  CollectibleBehaviour() = default;
  CollectibleBehaviour(const CollectibleBehaviour&) = default;
};

}  // namespace airport
