// The loop level with a free shop below its pipeline: the store building on the manager, four
// standing slots, shelves with saved goods piles, one cash desk, and the goods pieces in the pool.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "airport/game/EnvironmentController.h"
#include "characters/player/PlayerController.h"
#include "characters/stacks/StoreItemStackBehaviour.h"
#include "characters/tickets/StoreItemCollectibleBehaviour.h"
#include "characters/triggers/CharacterTrigger.h"
#include "economy/stores/ShelfController.h"
#include "economy/stores/ShelfTrigger.h"
#include "economy/stores/StorageShelfController.h"
#include "economy/stores/StoreController.h"
#include "economy/stores/StoreCustomerBehaviour.h"
#include "economy/stores/StoreInventoryController.h"
#include "economy/stores/StoreItemBehaviour.h"
#include "economy/stores/StoreManager.h"
#include "economy/stores/StoreWarehouseShelfController.h"
#include "economy/stores/WarehouseItemsSpawnerController.h"
#include "tests/airport/support/LoopLevel.h"

namespace airport::test {

// Builds a shop with shelves, a cash desk and, on request, a warehouse and a player, inside a
// LoopLevel it owns. The constructor passes Make to the LoopLevel as a callback, so the whole shop
// stands when the constructor returns. Make prepares the object pool and the passenger template
// first, then the shop with its object switched off, and switches it on last. Tests then buy the
// shop, send customers in, and move goods through the helpers, which act on the same piles and
// saved player data as the game code.
struct StoreLevelDef {
  // Goods types repeat after three shelves. With withWarehouse at least one shelf is needed,
  // because the warehouse copies shelf 0.
  int shelves = 1;
  // The upper limit of each shelf's pile, not its starting stock; Restock puts the goods there.
  int shelfCapacity = 10;
  int standingSlots = 4;
  StoreType storeType = StoreType::FreeShop;
  /// A warehouse shelf of shelf 0's goods (pile of 20) whose spawner sits on a storage shelf
  /// outside the pipeline, opened by shelf 0.
  bool withWarehouse = false;
  /// A player with a trigger and a free-shop goods stack of 8 pieces, beside the shelves.
  bool withPlayer = false;
  /// Each shelf gets its trigger box (3 x 1 x 1, where shelf staff stand to restock) and the
  /// warehouse shelf its pick-up point (37.5, 0, 12.5).
  bool shelfTriggers = false;
  /// The level's world was made (binds the statistics again; see LoopLevelDef).
  std::function<void()> bindStore;
};

class StoreLevel {
 public:
  // Make runs inside make_unique, before loop is assigned, so it must use its LoopLevel argument
  // and not the member. Calling it from the constructor body also means that def_ and the null
  // pointers are already initialised, although def_ is declared last.
  explicit StoreLevel(StoreLevelDef def = {}) : def_(std::move(def)) {
    LoopLevelDef loopDef;
    loopDef.bindStore = def_.bindStore;
    loopDef.addUnderPipeline = [this](LoopLevel& l, engine::GameObject& pipelineObject) { Make(l, pipelineObject); };
    loop = std::make_unique<LoopLevel>(loopDef);
  }

  /// Grants tickets and buys the store, every shelf and the desk (the stages stay closed).
  bool BuyStore() {
    AutoSaveManager::GainAndSave(1'000'000);
    // If the store cannot be bought the desk is not tried, but each shelf is, because Buy comes
    // before ok in the loop. The result is true only if all purchases succeeded.
    bool ok = LoopLevel::Buy(*storeBuilding) && LoopLevel::Buy(*desk);
    for (ShelfController* s : shelves) ok = LoopLevel::Buy(*s) && ok;
    return ok;
  }
  /// A pooled passenger leaving security, taken into the store.
  PassengerController& Customer() {
    PassengerController& p = loop->cw->SpawnPassenger();
    p.SetCurrentStage(StageType::Security);
    store->RegisterPassenger(p);
    return p;
  }
  /// The saved count of a pile.
  static std::int32_t SavedCount(const std::string& pileId) {
    // Goods piles are counted in the same saved table as ticket piles, keyed by pile id. The -1 is
    // returned if the lookup writes nothing, which tells a missing entry from an empty pile.
    std::int32_t n = -1;
    (void)PlayerData::Instance().TicketBulks()->TryGetValue(pileId, n);
    return n;
  }
  // MakeShelf and the tests both take the id from here, so SavedCount(ShelfPileId(0)) reads the
  // pile "goods-shelf-0".
  static std::string ShelfPileId(int i) { return "goods-shelf-" + std::to_string(i); }
  /// Puts `n` counted goods onto shelf `i`, as restocking does.
  void Restock(int i, int n) {
    for (int k = 0; k < n; ++k) shelves[static_cast<std::size_t>(i)]->InventoryBulk()->PutCollectibleToBulk(true);
    shelves[static_cast<std::size_t>(i)]->InventoryBulk()->AutoSave();
  }

  // Owns the world, so the raw pointers below are valid only while it lives.
  std::unique_ptr<LoopLevel> loop;
  StoreManager* store = nullptr;
  StoreController* storeBuilding = nullptr;
  std::vector<ShelfController*> shelves;
  StoreCashDeskController* desk = nullptr;
  // The warehouse, its pile, the storage and the spawner stay null without withWarehouse.
  StoreWarehouseShelfController* warehouse = nullptr;
  CollectibleBulkBehaviour* warehousePile = nullptr;
  StorageShelfController* storage = nullptr;
  // The player, its collider and the goods stack stay null without withPlayer.
  PlayerController* player = nullptr;
  engine::SphereCollider* playerCollider = nullptr;
  StoreItemStackBehaviour* goods = nullptr;

  /// The player picks up `n` goods of `type` (as from a warehouse pile).
  void Carry(StoreItemType type, int n) {
    for (int i = 0; i < n; ++i) {
      goods->IncreaseStack({});
      goods->UpdateFreeStoreItemModel(type);
    }
    PlayerData::Instance().SetCollectedFreeShopItemAmount(PlayerData::Instance().CollectedFreeShopItemAmount() + n);
  }
  WarehouseItemsSpawnerController* spawner = nullptr;
  static constexpr const char* kWarehousePileId = "goods-warehouse-0";

 private:
  using GameObject = engine::GameObject;
  using Vector3 = engine::Vector3;

  // Order matters: the shelves come before the warehouse, which copies shelf 0, and the store
  // manager comes before the desk, which is built on it.
  void Make(LoopLevel& l, GameObject& pipelineObject) {
    engine::World& w = l.cw->world();
    engine::Transform& root = l.cw->level->GetTransform();
    auto& environment = w.CreateGameObject("Env", &root).AddComponent<EnvironmentController>();
    environment._environmentMechanics = {EnvironmentMechanics::Store};
    // Pool and passenger template are changed before the shop is built, so passengers spawned from
    // the template afterwards carry the customer part.
    AddGoodsToPool(l);
    AddStorePartToPassengers(l);

    GameObject& go = w.CreateGameObject("FreeShop", &pipelineObject.GetTransform());
    // Holds back everything made below it until the end of Make. The storage shelf and the player
    // hang under the level instead, so they need switches of their own.
    go.SetActive(false);
    go.GetTransform().SetPosition(Vector3{30.5f, 0, 20.5f});
    auto& info = go.AddComponent<BuildingInformation>();
    info._id = "store";
    // Each store type other than FreeShop is treated as a clothing store, here and for the shelves
    // and desk.
    info._buildingType = def_.storeType == StoreType::FreeShop ? BuildingType::FreeShop : BuildingType::ClothingStore;
    info._buildingOrder = 1;
    storeBuilding = &go.AddComponent<StoreController>();
    go.AddComponent<BuildingContainer>();
    GameObject& standing = w.CreateGameObject("Standing", &go.GetTransform());
    GameObject& area = w.CreateGameObject("Area", &standing.GetTransform());
    std::vector<engine::Handle<StandingBehaviour>> stands;
    // With the default of 4 the slots are at x 30.5 to 33.5, all at z 24.5.
    for (int i = 0; i < def_.standingSlots; ++i) {
      GameObject& s = w.CreateGameObject("Stand", &area.GetTransform());
      s.GetTransform().SetPosition(Vector3{30.5f + static_cast<float>(i), 0, 24.5f});
      stands.emplace_back(s.AddComponent<StandingBehaviour>());
    }
    area.AddComponent<StandingArea>().SetStands(std::move(stands));
    auto& standingManager = standing.AddComponent<StandingAreaManager>();
    auto& waiting = w.CreateGameObject("Waiting", &go.GetTransform()).AddComponent<WaitingAreaManager>();
    // Added once the standing and waiting managers exist, because both are handed to it.
    store = &go.AddComponent<StoreManager>();
    store->_storeType = def_.storeType;
    store->_standingAreaManager = standingManager;
    store->_waitingAreaManager = waiting;
    for (int i = 0; i < def_.shelves; ++i) shelves.push_back(&MakeShelf(w, go, i));
    // The store has order 1 and shelf i has i + 2, so shelves + 2 is the next free number. With 3
    // shelves they take 2, 3 and 4, and the desk gets 5.
    desk = &l.MakeBuilding<StoreCashDeskController>(*store, "store-desk", info._buildingType, def_.shelves + 2, 36.0f,
                                                    19.0f);
    desk->_storeType =
        def_.storeType == StoreType::FreeShop ? BuildingStoreType::FreeShop : BuildingStoreType::Clothing;
    if (def_.withWarehouse) MakeWarehouse(w, go, root);
    if (def_.withPlayer) MakePlayer(w, root);
    go.SetActive(true);
  }

  // The player is placed under the level and not under the shop, and is switched on while the shop
  // is still off.
  void MakePlayer(engine::World& w, engine::Transform& root) {
    GameObject& playerObject = w.CreateGameObject("Player", &root);
    playerObject.SetActive(false);
    playerObject.GetTransform().SetPosition(Vector3{26.5f, 0, 12.5f});
    player = &playerObject.AddComponent<PlayerController>();
    GameObject& triggerObject = w.CreateGameObject("Trigger", &playerObject.GetTransform());
    playerCollider = &triggerObject.AddComponent<engine::SphereCollider>();
    playerCollider->SetTrigger(true);
    playerCollider->SetRadius(0.3f);
    triggerObject.AddComponent<PlayerTrigger>();
    GameObject& chain = w.CreateGameObject("Goods", &playerObject.GetTransform());
    chain.SetActive(false);
    // Each piece becomes the parent of the next: Good0 hangs under Goods, Good1 under Good0, down
    // to Good7. Moving one piece therefore carries all later ones along.
    engine::Transform* below = &chain.GetTransform();
    for (int i = 0; i < 8; ++i) {
      GameObject& piece = w.CreateGameObject("Good" + std::to_string(i), below);
      piece.AddComponent<StackPieceBehaviour>();
      piece.AddComponent<engine::MeshRenderer>();
      piece.AddComponent<StoreItemCollectibleBehaviour>();
      below = &piece.GetTransform();
    }
    // The stack behaviour is added after its 8 pieces, with the chain off, so the full chain is
    // there when it is switched on.
    goods = &chain.AddComponent<StoreItemStackBehaviour>();
    player->FreeShopItemStackBehaviour = *goods;
    chain.SetActive(true);
    playerObject.SetActive(true);
  }

  // Splits the warehouse in two: the shelf and its pile belong to the shop, while the storage
  // shelf with the spawner hangs under the level root, outside the pipeline.
  void MakeWarehouse(engine::World& w, GameObject& storeObject, engine::Transform& levelRoot) {
    GameObject& holder = w.CreateGameObject("Warehouse", &storeObject.GetTransform());
    holder.GetTransform().SetPosition(Vector3{38.5f, 0, 12.5f});
    GameObject& shelfObject = w.CreateGameObject("WarehouseShelf", &holder.GetTransform());
    auto& items = shelfObject.AddComponent<StoreItemController>();
    // Pointers to the six handles let one loop give each its own display object, so no goods type
    // is left without one.
    engine::Handle<StoreItemBehaviour>* slots[] = {&items._alcoholBottle, &items._chocolate, &items._perfumeBottle,
                                                   &items._tshirt,        &items._pants,     &items._shoes};
    for (auto* slot : slots)
      *slot = w.CreateGameObject("Display", &shelfObject.GetTransform()).AddComponent<StoreItemBehaviour>();
    warehouse = &shelfObject.AddComponent<StoreWarehouseShelfController>();
    // The type is copied from shelf 0, and the pile below copies it from here, so goods taken from
    // the warehouse fit that shelf.
    warehouse->_storeItemType = shelves.front()->ItemType();
    if (def_.shelfTriggers) {
      GameObject& pickUp = w.CreateGameObject("PickUp", &holder.GetTransform());
      // Lies 1 to the side of the holder at x 38.5. Without shelfTriggers the interaction
      // transform is not set.
      pickUp.GetTransform().SetPosition(Vector3{37.5f, 0, 12.5f});
      warehouse->_interactionTransform = pickUp;
    }
    GameObject& pileObject = w.CreateGameObject("WarehouseGoods", &holder.GetTransform());
    GameObject& base = w.CreateGameObject("Base", &pileObject.GetTransform());
    warehousePile = &pileObject.AddComponent<CollectibleBulkBehaviour>();
    warehousePile->_collectibleBasePoints.emplace_back(base.AddComponent<engine::MeshRenderer>());
    warehousePile->_id = kWarehousePileId;
    warehousePile->_collectibleType = CollectibleType::StoreItem;
    warehousePile->_storeType = def_.storeType;
    warehousePile->_storeItemType = warehouse->_storeItemType;
    warehousePile->_bulkType = BulkType::WarehouseShelf;
    warehousePile->_maxCollectibleCount = 20;

    GameObject& storageObject = w.CreateGameObject("Storage", &levelRoot);
    // The shop's inactive object is not above this one, so it needs its own switch while the links
    // are made.
    storageObject.SetActive(false);
    storage = &storageObject.AddComponent<StorageShelfController>();
    storage->_shelfControllers.emplace_back(shelves.front());
    GameObject& spawnerObject = w.CreateGameObject("Spawner", &storageObject.GetTransform());
    // The spawner is handed to the storage shelf switched off, and so is the model below; nothing
    // here switches them on.
    spawnerObject.SetActive(false);
    spawner = &spawnerObject.AddComponent<WarehouseItemsSpawnerController>();
    spawner->_warehouseShelf = *warehouse;
    spawner->_freeShopItemBulk = *warehousePile;
    storage->_storageInventory = *spawner;
    GameObject& model = w.CreateGameObject("Model", &storageObject.GetTransform());
    model.SetActive(false);
    storage->_storageShelfModel = model;
    // Comes on before the shop does, since Make activates the shop only after this method returns.
    storageObject.SetActive(true);
  }

  ShelfController& MakeShelf(engine::World& w, GameObject& storeObject, int i) {
    // Shelves are 3 apart: 24.5, 27.5, 30.5 and so on. Along z the restock zone is at 13.5, the
    // pile at 14.5, the shelf at 15.5 and the queue at 18.5, so staff and customers come from
    // opposite sides.
    const float x = 24.5f + 3.0f * static_cast<float>(i);
    GameObject& go = w.CreateGameObject("shelf-" + std::to_string(i), &storeObject.GetTransform());
    go.SetActive(false);
    go.GetTransform().SetPosition(Vector3{x, 0, 15.5f});
    auto& info = go.AddComponent<BuildingInformation>();
    info._id = "shelf-" + std::to_string(i);
    info._buildingType = def_.storeType == StoreType::FreeShop ? BuildingType::FreeShop : BuildingType::ClothingStore;
    info._buildingOrder = i + 2;
    GameObject& queueObject = w.CreateGameObject("Queue", &go.GetTransform());
    queueObject.GetTransform().SetPosition(Vector3{x, 0, 18.5f});
    queueObject.AddComponent<engine::LineRenderer>();
    queueObject.AddComponent<LinePointHandler>();
    queueObject.AddComponent<QueueManager>().Capacity = 2;
    GameObject& zoneObject = w.CreateGameObject("Restock", &go.GetTransform());
    zoneObject.GetTransform().SetPosition(Vector3{x, 0, 13.5f});
    auto& zone = zoneObject.AddComponent<StoreInventoryController>();
    zone._storeType = def_.storeType;
    // Free shop goods start at value 0 and clothing at 3, and i % 3 cycles within the group. Shelf
    // 4 gets 1 in a free shop and 4 in a clothing store. The pile below uses the same expression,
    // and the two have to stay equal.
    zone._storeItemType = static_cast<StoreItemType>((def_.storeType == StoreType::FreeShop ? 0 : 3) + i % 3);
    GameObject& pileObject = w.CreateGameObject("Goods", &zoneObject.GetTransform());
    pileObject.GetTransform().SetPosition(Vector3{x, 0, 14.5f});
    GameObject& base = w.CreateGameObject("Base", &pileObject.GetTransform());
    auto& pile = pileObject.AddComponent<CollectibleBulkBehaviour>();
    pile._collectibleBasePoints.emplace_back(base.AddComponent<engine::MeshRenderer>());
    pile._id = ShelfPileId(i);
    pile._collectibleType = CollectibleType::StoreItem;
    pile._storeType = def_.storeType;
    pile._storeItemType = static_cast<StoreItemType>((def_.storeType == StoreType::FreeShop ? 0 : 3) + i % 3);
    // Marks a pile customers take from; the warehouse pile uses WarehouseShelf instead.
    pile._bulkType = BulkType::CustomerShelf;
    pile._maxCollectibleCount = def_.shelfCapacity;
    if (def_.shelfTriggers) {
      GameObject& triggerObject = w.CreateGameObject("Trigger", &go.GetTransform());
      triggerObject.GetTransform().SetPosition(Vector3{x, 0, 15.5f});
      auto& box = triggerObject.AddComponent<engine::BoxCollider>();
      box.SetTrigger(true);
      // The width of 3 equals the distance between shelves, so neighbouring boxes meet without
      // overlapping.
      box.SetSize(Vector3{3, 1, 1});
      triggerObject.AddComponent<ShelfTrigger>()._collider = box;
    }
    // The controller comes after the queue, restock zone and pile below it, and takes its type
    // from the pile so that they cannot differ.
    auto& shelf = go.AddComponent<ShelfController>();
    shelf._itemType = pile._storeItemType;
    shelf._storeType =
        def_.storeType == StoreType::FreeShop ? BuildingStoreType::FreeShop : BuildingStoreType::Clothing;
    go.AddComponent<BuildingContainer>();
    go.SetActive(true);
    return shelf;
  }

  static void AddGoodsToPool(LoopLevel& l) {
    engine::GameObject& good = l.cw->world().CreateTemplate("Good");
    good.AddComponent<StoreItemCollectibleBehaviour>();
    // The level's own entries are read and passed back together with the new ones, because
    // SetItems takes the whole list.
    std::vector<ObjectPoolItem> items = l.cw->pool->Items();
    items.emplace_back(ObjectName::StoreItemForStack, &good, 0);
    // Two goods kinds also get a scatter template. These are bare objects named after the pool
    // entry, without a collectible component.
    for (ObjectName kind : {ObjectName::AlcoholBottleForScatter, ObjectName::ChocolateForScatter})
      items.emplace_back(kind, &l.cw->world().CreateTemplate(std::string(ToString(kind))), 0);
    l.cw->pool->SetItems(std::move(items));
  }

  static void AddStorePartToPassengers(LoopLevel& l) {
    engine::World& w = l.cw->world();
    // Changes the shared template itself and not single passengers.
    engine::GameObject& t = *l.cw->passengerTemplate;
    auto& part = t.AddComponent<StoreCustomerBehaviour>();
    // Each hand model is a child of the passenger template and starts hidden, so a new customer
    // appears with empty hands.
    auto hand = [&](const char* name) {
      engine::GameObject& model = w.CreateTemplate(name, &t.GetTransform());
      model.SetActive(false);
      return engine::Handle<engine::GameObject>(model);
    };
    part._alcoholBottle = hand("HandAlcohol");
    part._chocolate = hand("HandChocolate");
    part._perfumeBottle = hand("HandPerfume");
    part._tshirt = hand("HandTshirt");
    part._pants = hand("HandPants");
    part._shoes = hand("HandShoes");
  }

  // Kept for the whole life of the object, because Make and its helpers read it while building.
  StoreLevelDef def_;
};

}  // namespace airport::test
