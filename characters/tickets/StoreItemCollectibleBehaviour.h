// A store good: shows the model of its goods type (a T-shirt on a shelf shows its hanger model).
#pragma once

#include <vector>

#include "characters/tickets/CollectibleBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"

namespace airport {

/// One model object per goods type (content).
struct FreeShopItem {
  StoreItemType _storeItemType = StoreItemType::AlcoholBottle;
  engine::Handle<engine::GameObject> _freeShopItem;

  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "_storeItemType", _storeItemType);
    engine::Field(v, "_freeShopItem", _freeShopItem);
  }
};

class StoreItemCollectibleBehaviour final : public CollectibleBehaviour {
  ENGINE_COMPONENT(StoreItemCollectibleBehaviour, "StoreItemCollectibleBehaviour")

 public:
  static inline engine::Event<StoreItemCollectibleBehaviour&, StoreType, StoreItemType> FreeShopItemCollected;
  static void ResetStatics() { FreeShopItemCollected.Clear(); }

  void InvokeFreeShopItemCollected(StoreType storeType, StoreItemType storeItemType) override;
  void InitializeFreeShopItem(StoreItemType storeItemType, bool placeOnShelf) override;
  /// Shows the first model of `itemType` (the hanger model for a T-shirt placed on a shelf) and
  /// hides the others. HangTshirt and unknown values are refused with an error line naming
  /// "itemType"; the piece is left unchanged and false returned.
  bool SetModel(StoreItemType itemType, bool placeOnShelf);
  [[nodiscard]] StoreItemType GetStoreItemType() const { return _storeItemType; }

  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<FreeShopItem> _freeShopItems;

 private:
  StoreItemType _storeItemType = StoreItemType::AlcoholBottle;

  ENGINE_STATIC_RESET(StoreItemCollectibleBehaviour, ResetStatics);
};

}  // namespace airport
