/*
 * Follows the goods of each store in a level along their chain: customer shelf, warehouse shelf,
 * the pile beside it, and the storage shelf whose spawner fills that pile. Storage shelves are
 * gathered once from the whole level and handed to the check of each store, while the other parts
 * are looked up below the store manager's own object. A wrong store kind or good ends the checks
 * that depend on it; otherwise checking goes on, so one run can report several independent
 * problems.
 */
#include "airport/checks/StoreChecks.h"

#include <string>
#include <vector>

#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "economy/records/BuildingInformation.h"
#include "economy/stores/ShelfController.h"
#include "economy/stores/StorageShelfController.h"
#include "economy/stores/StoreController.h"
#include "economy/stores/StoreExitBehaviour.h"
#include "economy/stores/StoreInitializeController.h"
#include "economy/stores/StoreInventoryController.h"
#include "economy/stores/StoreItemBehaviour.h"
#include "economy/stores/StoreManager.h"
#include "economy/stores/StoreWarehouseShelfController.h"
#include "economy/stores/WarehouseItemsSpawnerController.h"

namespace airport {

namespace {

using engine::ContentCheck;
using engine::GameObject;

constexpr const char* kStoreRule = "a store has its buildings and exit";
constexpr const char* kShelfRule = "a shelf sells its store's goods";
constexpr const char* kWarehouseRule = "a store has a warehouse shelf for every good it sells";
constexpr const char* kStorageRule = "a warehouse is filled by a storage shelf of its good";
constexpr const char* kSetupRule = "an airport with stores has its store setup";

std::string Num(int n) { return std::to_string(n); }
// A kind other than the two known ones is shown as its bare number, so a message stays readable
// for a bad value in the level data.
std::string Kind(StoreType t) {
  return t == StoreType::FreeShop ? "FreeShop (1)" : t == StoreType::Cloth ? "Cloth (0)" : Num(static_cast<int>(t));
}

// The goods form two ranges that do not overlap: 0 to 2 for FreeShop and 3 to 5 for Cloth. Good 3
// in a FreeShop is therefore refused, as are -1 and 6 in either store, and an unknown store kind
// sells nothing.
bool SoldBy(StoreType store, StoreItemType item) {
  const int i = static_cast<int>(item);
  if (store == StoreType::FreeShop) return i >= 0 && i <= 2;
  if (store == StoreType::Cloth) return i >= 3 && i <= 5;
  return false;
}

/// A goods pile of `item` for `store` on a shelf of `bulk`; the mismatch, or empty.
std::string GoodsPileMismatch(const CollectibleBulkBehaviour* pile, StoreType store, StoreItemType item,
                              BulkType bulk) {
  // The first mismatch found is returned, so a pile yields at most one problem however many fields
  // are wrong. The null test has to come first because the tests after it read the pile.
  if (pile == nullptr) return "no goods pile";
  if (pile->_collectibleType != CollectibleType::StoreItem)
    return "its pile holds kind " + Num(static_cast<int>(pile->_collectibleType)) + ", not StoreItem (6)";
  if (pile->_storeType != store)
    return "its pile's _storeType is " + Kind(pile->_storeType) + ", the store's is " + Kind(store);
  if (pile->_storeItemType != item)
    return "its pile's _storeItemType is " + Num(static_cast<int>(pile->_storeItemType)) + ", the good is " +
           Num(static_cast<int>(item));
  if (pile->_bulkType != bulk) return "its pile's _bulkType must be " + Num(static_cast<int>(bulk));
  return {};
}

void CheckShelf(ContentCheck& check, const ShelfController& shelf, StoreType store) {
  const StoreItemType item = shelf._itemType;
  // The zone and the pile are compared with this good below, so a wrong good ends the check here
  // rather than setting off follow-up problems.
  if (!SoldBy(store, item)) {
    check.Fail(shelf, kShelfRule, "_itemType " + Num(static_cast<int>(item)) + " is not a good of " + Kind(store));
    return;
  }
  const auto* zone = shelf.GetGameObject().GetComponentInChildren<StoreInventoryController>(true);
  if (zone == nullptr)
    check.Fail(shelf, kShelfRule, "no restocking zone (StoreInventoryController) below the shelf");
  else if (zone->_storeType != store || zone->_storeItemType != item)
    check.Fail(*zone, kShelfRule, "the restocking zone takes goods other than the shelf's");
  const auto* pile = shelf.GetGameObject().GetComponentInChildren<CollectibleBulkBehaviour>(true);
  // The problem is attached to the pile when there is one, and to the shelf when there is nothing
  // else to point at.
  if (const std::string why = GoodsPileMismatch(pile, store, item, BulkType::CustomerShelf); !why.empty())
    check.Fail(pile != nullptr ? pile->GetGameObject() : shelf.GetGameObject(), kShelfRule, why);
}

// The search starts at the parent, so the pile may be a sibling of the warehouse shelf as well as
// its child. Warehouse shelves under one parent get the same pile; if their goods differ, at least
// one of them fails the goods test. Without a parent the result is null, which is reported as a
// missing pile.
const CollectibleBulkBehaviour* WarehousePile(const StoreWarehouseShelfController& warehouse) {
  const engine::Transform* parent = warehouse.GetTransform().Parent();
  return parent != nullptr ? parent->GetGameObject().GetComponentInChildren<CollectibleBulkBehaviour>(true) : nullptr;
}

void CheckStore(ContentCheck& check, const StoreManager& manager,
                const std::vector<StorageShelfController*>& storages) {
  const GameObject& go = manager.GetGameObject();
  const StoreType store = manager._storeType;
  // The expected building and the range of goods are defined for these two kinds only, so nothing
  // further can be judged for another value.
  if (store != StoreType::FreeShop && store != StoreType::Cloth) {
    check.Fail(manager, kStoreRule, "_storeType " + Num(static_cast<int>(store)) + " is no store kind");
    return;
  }
  if (go.GetComponent<StoreController>() == nullptr)
    check.Fail(manager, kStoreRule, "no StoreController on the manager's object");
  const BuildingType expected = store == StoreType::FreeShop ? BuildingType::FreeShop : BuildingType::ClothingStore;
  // Only a record of the wrong kind is reported here; an object without a BuildingInformation
  // passes this test.
  if (const auto* info = go.GetComponent<BuildingInformation>(); info != nullptr && info->GetBuildingType() != expected)
    check.Fail(manager, kStoreRule,
               "the store building's _buildingType must be " + Num(static_cast<int>(expected)) + " for " + Kind(store));
  const std::vector<ShelfController*> shelves = go.GetComponentsInChildren<ShelfController>(true);
  if (shelves.empty()) check.Fail(manager, kStoreRule, "no shelf");
  if (go.GetComponentInChildren<StoreCashDeskController>(true) == nullptr)
    check.Fail(manager, kStoreRule, "no cash desk");
  // One matching zone is enough, but it must match in both fields: a StoreItem exit for the other
  // store kind does not count.
  bool exit = false;
  for (const StoreExitBehaviour* e : go.GetComponentsInChildren<StoreExitBehaviour>(true))
    exit = exit || (e->_collectibleType == CollectibleType::StoreItem && e->_storeType == store);
  if (!exit) check.Fail(manager, kStoreRule, "no exit zone (StoreExitBehaviour) for goods of " + Kind(store));

  const std::vector<StoreWarehouseShelfController*> warehouses =
      go.GetComponentsInChildren<StoreWarehouseShelfController>(true);
  for (const ShelfController* shelf : shelves) {
    CheckShelf(check, *shelf, store);
    bool stocked = false;
    for (const StoreWarehouseShelfController* w : warehouses)
      stocked = stocked || w->_storeItemType == shelf->_itemType;
    // SoldBy keeps a shelf with a foreign good from being reported twice, since CheckShelf has
    // already named it.
    if (!stocked && SoldBy(store, shelf->_itemType))
      check.Fail(*shelf, kWarehouseRule, "no warehouse shelf of _itemType " + Num(static_cast<int>(shelf->_itemType)));
  }
  for (const StoreWarehouseShelfController* w : warehouses) {
    const StoreItemType item = w->_storeItemType;
    if (!SoldBy(store, item)) {
      check.Fail(*w, kWarehouseRule,
                 "_storeItemType " + Num(static_cast<int>(item)) + " is not a good of " + Kind(store));
      continue;
    }
    const auto* display = w->GetGameObject().GetComponent<StoreItemController>();
    if (display == nullptr)
      check.Fail(*w, kWarehouseRule, "no StoreItemController beside it");
    else if (display->ItemOf(item) == nullptr)
      check.Fail(*w, kWarehouseRule, "its display item of the good is not set");
    const CollectibleBulkBehaviour* pile = WarehousePile(*w);
    if (const std::string why = GoodsPileMismatch(pile, store, item, BulkType::WarehouseShelf); !why.empty())
      check.Fail(pile != nullptr ? pile->GetGameObject() : w->GetGameObject(), kWarehouseRule, why);
    // A storage shelf counts as the supplier only if its spawner points at both this warehouse
    // shelf and the very pile found above; others are skipped without a problem line. With no
    // pile, a spawner whose pile reference is also unset still matches, which is why the back link
    // below is guarded against null.
    bool supplied = false;
    for (const StorageShelfController* s : storages) {
      const WarehouseItemsSpawnerController* spawner = s->_storageInventory.Get();
      if (spawner == nullptr || spawner->_warehouseShelf.Get() != w || spawner->_freeShopItemBulk.Get() != pile)
        continue;
      // Starting from "not empty" makes an empty list fail; starting from true would let it pass,
      // as the loop would have nothing to refuse. Each handle is tested for null before its good
      // is read.
      bool linked = !s->_shelfControllers.empty();
      for (const auto& h : s->_shelfControllers) linked = linked && h.Get() != nullptr && h.Get()->_itemType == item;
      if (!linked) check.Fail(*s, kStorageRule, "its _shelfControllers must be shelves of its warehouse's good");
      if (pile != nullptr && pile->_warehouseItemsSpawnerController.Get() != spawner)
        check.Fail(*pile, kStorageRule, "_warehouseItemsSpawnerController must be the spawner that fills the pile");
      // Set even when the links above failed, so a badly linked supplier is not also reported as
      // missing.
      supplied = true;
    }
    if (!supplied) check.Fail(*w, kStorageRule, "no storage shelf's spawner fills this warehouse shelf and its pile");
  }
}

}  // namespace

// Stores present in the level are checked whatever `hasStores` says; the flag only decides whether
// a StoreInitializeController is demanded.
void CheckStoreContent(ContentCheck& check, GameObject& root, bool hasStores) {
  const std::vector<StorageShelfController*> storages = root.GetComponentsInChildren<StorageShelfController>(true);
  const std::vector<StoreManager*> managers = root.GetComponentsInChildren<StoreManager>(true);
  for (const StoreManager* manager : managers) CheckStore(check, *manager, storages);
  if (hasStores && root.GetComponentInChildren<StoreInitializeController>(true) == nullptr)
    check.Fail(root, kSetupRule, "the airport lists the Store mechanic but has no StoreInitializeController");
}

}  // namespace airport
