// The collection announcements and looks of the collectible kinds.
#include <string>

#include "characters/tickets/BaggageCollectibleBehaviour.h"
#include "characters/tickets/CoffeeBoxCollectibleBehaviour.h"
#include "characters/tickets/HamburgerBoxCollectibleBehaviour.h"
#include "characters/tickets/StoreItemCollectibleBehaviour.h"
#include "characters/tickets/TicketCollectibleBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace airport {

// Runs the base class's collection step first and raises the static event last, so subscribers
// hear about the piece after the shared work. The flag is passed on as received.
void TicketCollectibleBehaviour::InvokeCollected(bool canIncrease) {
  CollectibleBehaviour::InvokeCollected(canIncrease);
  if (TicketCollected.HasSubscribers()) TicketCollected.Raise(*this, canIncrease);
}

void TicketCollectibleBehaviour::OnEnable() { GetTransform().SetLocalScale(engine::Vector3::One()); }

void BaggageCollectibleBehaviour::InvokeCollected(bool canIncrease) {
  CollectibleBehaviour::InvokeCollected(canIncrease);
  // The event carries the offset now in use instead of canIncrease, so a subscriber learns the
  // variant without reading the material.
  if (BaggageCollected.HasSubscribers()) BaggageCollected.Raise(*this, _offsetY);
}

void BaggageCollectibleBehaviour::Initialize() {
  CollectibleBehaviour::Initialize();
  // The variant is drawn once per object, so initializing again keeps the look. With an empty list
  // the flag stays unset, and a later call can still draw once offsets exist.
  if (_variantPicked || _offsets.empty()) return;
  _variantPicked = true;
  // The index is used without a check, so this relies on Range leaving out its upper bound: with 3
  // offsets it has to give 0, 1 or 2.
  const int index = GetWorld().Rng().Range(0, static_cast<int>(_offsets.size()));
  SetOffset(_offsets[static_cast<std::size_t>(index)]);
}

void BaggageCollectibleBehaviour::SetOffset(float offsetY) {
  // Without a renderer only the drawing is skipped; the offset is still stored for
  // BaggageCollected.
  if (engine::Renderer* renderer = CollectibleRenderer.Get())
    renderer->GetMaterial().SetTextureOffset("_BaseMap", engine::Vector2{1, offsetY});
  _offsetY = offsetY;
}

void BaggageCollectibleBehaviour::VisitFields(engine::FieldVisitor& v) {
  CollectibleBehaviour::VisitFields(v);
  engine::Field(v, "_offsets", _offsets);
}

void HamburgerBoxCollectibleBehaviour::InvokeCollected(bool canIncrease) {
  CollectibleBehaviour::InvokeCollected(canIncrease);
  if (HamburgerBoxCollected.HasSubscribers()) HamburgerBoxCollected.Raise(*this);
}

void CoffeeBoxCollectibleBehaviour::InvokeCollected(bool canIncrease) {
  CollectibleBehaviour::InvokeCollected(canIncrease);
  if (CoffeeBoxCollected.HasSubscribers()) CoffeeBoxCollected.Raise(*this);
}

void StoreItemCollectibleBehaviour::InvokeFreeShopItemCollected(StoreType storeType, StoreItemType storeItemType) {
  CollectibleBehaviour::InvokeFreeShopItemCollected(storeType, storeItemType);
  if (FreeShopItemCollected.HasSubscribers()) FreeShopItemCollected.Raise(*this, storeType, storeItemType);
}

void StoreItemCollectibleBehaviour::InitializeFreeShopItem(StoreItemType storeItemType, bool placeOnShelf) {
  CollectibleBehaviour::InitializeFreeShopItem(storeItemType, placeOnShelf);
  _storeItemType = storeItemType;
  SetModel(storeItemType, placeOnShelf);
}

bool StoreItemCollectibleBehaviour::SetModel(StoreItemType itemType, bool placeOnShelf) {
  StoreItemType shown = itemType;
  switch (itemType) {
    case StoreItemType::AlcoholBottle:
    case StoreItemType::Chocolate:
    case StoreItemType::PerfumeBottle:
    case StoreItemType::Pants:
    case StoreItemType::Shoes: break;
    // Only the T-shirt has two looks: with placeOnShelf the search below is for HangTshirt,
    // without it for Tshirt.
    case StoreItemType::Tshirt: shown = placeOnShelf ? StoreItemType::HangTshirt : StoreItemType::Tshirt; break;
    default:
      engine::Debug::LogError("StoreItemCollectibleBehaviour.SetModel: itemType out of range (" +
                              std::to_string(static_cast<int>(itemType)) + ")");
      return false;
  }
  // Only the first match shows. With entries Shoes, Pants, Shoes and `shown` = Shoes, the first
  // goes on and the other two off. An entry whose object is gone is skipped before it can count as
  // the match.
  bool first = true;
  for (const FreeShopItem& item : _freeShopItems) {
    engine::GameObject* model = item._freeShopItem.Get();
    if (model == nullptr) continue;
    const bool show = first && item._storeItemType == shown;
    if (show) first = false;
    model->SetActive(show);
  }
  // Stores the goods type, not the look: a T-shirt shown on its hanger still reports Tshirt.
  _storeItemType = itemType;
  return true;
}

void StoreItemCollectibleBehaviour::VisitFields(engine::FieldVisitor& v) {
  CollectibleBehaviour::VisitFields(v);
  engine::Field(v, "_freeShopItems", _freeShopItems);
}

}  // namespace airport
