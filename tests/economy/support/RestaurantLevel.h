// A code-made burger restaurant beside the loop level's airport: standing slots, one cash desk,
// one kitchen, tables of two seats with their cleaning zones, the stock with its supply truck,
// and the pooled box pieces. Nothing is bought: tests buy what they need.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "airport/game/EnvironmentController.h"
#include "airport/indicators/HorizontalIndicatorBehaviour.h"
#include "airport/indicators/VerticalIndicatorBehaviour.h"
#include "airport/stages/LinePointHandler.h"
#include "airport/stages/QueueManager.h"
#include "airport/stages/StandingArea.h"
#include "airport/stages/StandingAreaManager.h"
#include "airport/stages/StandingBehaviour.h"
#include "airport/stages/WaitingAreaManager.h"
#include "characters/buyzones/BuildingContainer.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "characters/tickets/HamburgerBoxCollectibleBehaviour.h"
#include "economy/records/BuildingInformation.h"
#include "economy/restaurants/Box.h"
#include "economy/restaurants/BoxAreaBehaviour.h"
#include "economy/restaurants/CashDeskController.h"
#include "economy/restaurants/KitchenController.h"
#include "economy/restaurants/RestaurantController.h"
#include "economy/restaurants/RestaurantExitBehaviour.h"
#include "economy/restaurants/RestaurantInventoryController.h"
#include "economy/restaurants/RestaurantManager.h"
#include "economy/restaurants/TableController.h"
#include "economy/restaurants/TableTrigger.h"
#include "economy/restaurants/TruckController.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "foundation/routines/CoroutineWorker.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"
#include "tests/airport/support/LoopLevel.h"
#include "tests/economy/support/EconomyTest.h"

namespace airport::test {

// Builds a burger restaurant from plain world objects and links its parts, so tests can drive its
// queues, tables, deliveries and stock. MakeLevel in the fixture creates a RestaurantLevel and
// then a LoopLevel, whose callback first registers the box templates in the object pool and then
// calls Make. Make keeps the restaurant's root switched off while private helpers add and connect
// the parts, and switches it on at the end. The pointers it fills are the tests' way to the parts;
// they own nothing and are valid only as long as that LoopLevel lives.
struct RestaurantLevelDef {
  // With 0 the tables list stays empty and BuyAll buys only the building, desk and kitchen.
  int tables = 1;
  int boxCharge = 1;   ///< servings per box
  int cargoCount = 3;  ///< boxes per delivery
  // Copied into each table's _passengerProcessIterationTime, so both seats of a table share it.
  float eatingTime = 20;
  bool cateringTutorial = false;  ///< an environment whose catering tutorial has its two arrows
};

/// Builds the restaurant under the pipeline of a loop level; call Make from LoopLevelDef::addUnderPipeline.
class RestaurantLevel {
 public:
  explicit RestaurantLevel(RestaurantLevelDef def = {}) : def_(def) {}

  // Meant for one call per object, because tables is appended to and not cleared. Positions are
  // level coordinates even for children: the root goes to (30.5, 0, 1.5), and its parts get their
  // full coordinates, not offsets from it.
  void Make(engine::World& w, engine::GameObject& pipelineObject) {
    using engine::GameObject;
    using engine::Vector3;
    // The environment becomes a sibling of the pipeline, so in this case pipelineObject must have
    // a parent. It is finished and switched on before the restaurant is begun.
    if (def_.cateringTutorial) Environment(w, *pipelineObject.GetTransform().Parent());
    GameObject& root = w.CreateGameObject("Burger", &pipelineObject.GetTransform());
    // Parts below switch themselves on when they are finished, while links between them are still
    // being made. The inactive root above them holds them back until everything is connected.
    root.SetActive(false);
    root.GetTransform().SetPosition(Vector3{30.5f, 0, 1.5f});
    Standing(w, root);
    w.CreateGameObject("Waiting", &root.GetTransform()).AddComponent<WaitingAreaManager>();
    // The vector places the queue, and Building puts the desk 1 further along z, at (26.5, 0,
    // 9.5). The 3 is the queue's capacity, and true asks for a ticket pile, which the kitchen goes
    // without.
    desk = &Building<CashDeskController>(w, root, "burger.cashdesk.1", BuildingType::CashDesk, Vector3{26.5f, 0, 8.5f},
                                         3, true);
    kitchen = &Building<KitchenController>(w, root, "burger.kitchen.1", BuildingType::Kitchen, Vector3{30.5f, 0, 8.5f},
                                           2, false);
    // Table 0 is at z 10.5, table 1 at 14.5, table 2 at 18.5. The spacing of 4 keeps their
    // cleaning zones, each 2 deep in z, from overlapping.
    for (int i = 0; i < def_.tables; ++i)
      tables.push_back(&Table(w, root, i, Vector3{34.5f + 0.0f, 0, 10.5f + 4.0f * static_cast<float>(i)}));
    Stock(w, root);
    // This record is filled by hand and not through Info, so _missionStageType keeps its default
    // here while the desk, kitchen and tables get Burger.
    auto& info = root.AddComponent<BuildingInformation>();
    info._id = "burger";
    info._buildingType = BuildingType::Restaurant;
    info._buildingOrder = 1;
    info._cost = 150;
    building = &root.AddComponent<RestaurantController>();
    // The barrier is left switched on and the shared wall is switched off below, so the two begin
    // in opposite states.
    GameObject& wall = w.CreateGameObject("Barrier", &root.GetTransform());
    GameObject& shared = w.CreateGameObject("SharedWall", &root.GetTransform());
    shared.SetActive(false);
    building->_wallsToCloseOnActivation.emplace_back(wall);
    building->_sharedWall = shared;
    root.AddComponent<BuildingContainer>();
    manager = &root.AddComponent<RestaurantManager>();
    manager->_restaurantType = RestaurantType::Burger;
    manager->_restaurantBubbleType = RestaurantBubbleType::Burger;
    // Standing has to run earlier in Make, because it sets the pointer handed over here.
    manager->_standingAreaManager = standing;
    root.SetActive(true);
  }

  /// The pooled box pieces: the cargo pile's, the carried stack's and the stock pile's.
  void AddPoolItems(engine::World& w) const {
    // The pool manager must exist by now, since its instance is dereferenced at once.
    ObjectPoolManager& pool = *ObjectPoolManager::Instance();
    engine::GameObject& cargo = w.CreateTemplate("HamburgerBoxForStack");
    cargo.AddComponent<HamburgerBoxCollectibleBehaviour>();
    engine::GameObject& stockBox = w.CreateTemplate("HamburgerBoxForInventory");
    stockBox.AddComponent<HamburgerBoxCollectibleBehaviour>();
    // Only the inventory box has a Box component with a charge; the stack box is a bare piece.
    // With boxCharge 2 and the default cargo of 3 boxes, a full delivery is worth 6 servings.
    stockBox.AddComponent<Box>().currentCharge = def_.boxCharge;
    // SetItems gets the complete list, so the current entries are copied first and the two new
    // ones appended. Passing only the new ones would hand over a list without the level's own
    // entries.
    std::vector<ObjectPoolItem> items = pool.Items();
    items.emplace_back(ObjectName::HamburgerBoxForStack, &cargo, 0);
    items.emplace_back(ObjectName::HamburgerBoxForInventory, &stockBox, 0);
    pool.SetItems(std::move(items));
  }

  /// Buys the restaurant and its desk, kitchen and tables.
  static bool BuyAll(RestaurantLevel& r) {
    // The grant comes before the first purchase. With one table the costs set by Make add up to
    // 150 + 3 * 50 = 300, far below it.
    AutoSaveManager::GainAndSave(1'000'000);
    // This chain stops at the first failure: if the restaurant itself cannot be bought, the desk
    // and kitchen are not tried.
    bool ok = LoopLevel::Buy(*r.building) && LoopLevel::Buy(*r.desk) && LoopLevel::Buy(*r.kitchen);
    // Buy stands left of ok so that it runs for every table, even after an earlier failure. The
    // result is still false if one purchase failed.
    for (TableController* t : r.tables) ok = LoopLevel::Buy(*t) && ok;
    return ok;
  }

  // This pointer and those below are null until Make has run.
  RestaurantManager* manager = nullptr;
  RestaurantController* building = nullptr;
  StandingAreaManager* standing = nullptr;
  CashDeskController* desk = nullptr;
  KitchenController* kitchen = nullptr;
  // Ordered like the ids, but counted from 0: tables[0] is "burger.table.1".
  std::vector<TableController*> tables;
  RestaurantInventoryController* stock = nullptr;
  CollectibleBulkBehaviour* stockPile = nullptr;
  CollectibleBulkBehaviour* cargoPile = nullptr;
  TruckController* truck = nullptr;
  BoxAreaBehaviour* cargoMarker = nullptr;
  BoxAreaBehaviour* stockMarker = nullptr;
  RestaurantExitBehaviour* exit = nullptr;
  // This and tutorialArrow stay null unless the definition asks for the catering tutorial.
  CateringTutorialManager* tutorial = nullptr;
  VerticalIndicatorBehaviour* tutorialArrow = nullptr;

 private:
  using GameObject = engine::GameObject;
  using Vector3 = engine::Vector3;

  // Only the vertical indicator is kept for tests. Both indicators start switched off, each with a
  // mesh below it, and no field connects them to the tutorial manager here; they are just its
  // children.
  void Environment(engine::World& w, engine::Transform& parent) {
    GameObject& env = w.CreateGameObject("Env", &parent);
    env.SetActive(false);
    GameObject& tutorials = w.CreateGameObject("Tutorials", &env.GetTransform());
    GameObject& vertical = w.CreateGameObject("VerticalIndicator", &tutorials.GetTransform());
    vertical.SetActive(false);
    w.CreateGameObject("Arrow", &vertical.GetTransform()).AddComponent<engine::MeshRenderer>();
    tutorialArrow = &vertical.AddComponent<VerticalIndicatorBehaviour>();
    GameObject& ground = w.CreateGameObject("HorizontalIndicator", &tutorials.GetTransform());
    ground.SetActive(false);
    w.CreateGameObject("Arrow", &ground.GetTransform()).AddComponent<engine::MeshRenderer>();
    ground.AddComponent<HorizontalIndicatorBehaviour>();
    tutorial = &tutorials.AddComponent<CateringTutorialManager>();
    // The tutorial is linked while the environment is still off, so the controller already has it
    // when the object is switched on.
    env.AddComponent<EnvironmentController>().CateringTutorial = *tutorial;
    env.SetActive(true);
  }

  void Standing(engine::World& w, GameObject& root) {
    GameObject& go = w.CreateGameObject("Standing", &root.GetTransform());
    GameObject& area = w.CreateGameObject("Area", &go.GetTransform());
    std::vector<engine::Handle<StandingBehaviour>> stands;
    // The slots stand in a row at x 30.5, 31.5, 32.5 and 33.5, all at z 2.5.
    for (int i = 0; i < 4; ++i) {
      GameObject& s = w.CreateGameObject("Stand", &area.GetTransform());
      s.GetTransform().SetPosition(Vector3{30.5f + static_cast<float>(i), 0, 2.5f});
      StandingBehaviour& stand = s.AddComponent<StandingBehaviour>();
      stand._standingType = StandingType::Standing;
      stands.emplace_back(stand);
    }
    // The area receives its slots before the manager is added to the object above it, so the
    // manager never meets an empty area.
    area.AddComponent<StandingArea>().SetStands(std::move(stands));
    standing = &go.AddComponent<StandingAreaManager>();
  }

  // The pile's object is not switched off here, and its fields are filled after the component is
  // added. Callers therefore have to build it below something that is still inactive. The id must
  // differ between piles, since saved counts are looked up by it.
  static CollectibleBulkBehaviour& Pile(engine::World& w, GameObject& parent, const std::string& id,
                                        CollectibleType type, Vector3 at, int max) {
    GameObject& pileObject = w.CreateGameObject("Pile", &parent.GetTransform());
    pileObject.GetTransform().SetPosition(at);
    GameObject& base = w.CreateGameObject("Base", &pileObject.GetTransform());
    auto& pile = pileObject.AddComponent<CollectibleBulkBehaviour>();
    pile._collectibleBasePoints.emplace_back(base.AddComponent<engine::MeshRenderer>());
    pile._id = id;
    pile._collectibleType = type;
    pile._maxCollectibleCount = max;
    return pile;
  }

  // Shared by the desk, kitchen and tables. The order counts within one building type: desk and
  // kitchen both use 1, tables use 1, 2 and so on.
  static void Info(GameObject& go, const std::string& id, BuildingType type, int order, std::int32_t cost) {
    auto& info = go.AddComponent<BuildingInformation>();
    info._id = id;
    info._buildingType = type;
    info._buildingOrder = order;
    info._cost = cost;
    info._missionStageType = MissionStageType::Burger;
  }

  // Makes a part with a queue, at a fixed order of 1 and cost of 50. The controller is added after
  // the queue exists below it, and the object is switched on last.
  template <class B>
  B& Building(engine::World& w, GameObject& root, const std::string& id, BuildingType type, Vector3 queueAt,
              int capacity, bool withPile) {
    GameObject& go = w.CreateGameObject(id, &root.GetTransform());
    go.SetActive(false);
    go.GetTransform().SetPosition(queueAt + Vector3{0, 0, 1.0f});
    Info(go, id, type, 1, 50);
    GameObject& queueObject = w.CreateGameObject("Queue", &go.GetTransform());
    queueObject.GetTransform().SetPosition(queueAt);
    queueObject.AddComponent<engine::LineRenderer>();
    queueObject.AddComponent<LinePointHandler>();
    queueObject.AddComponent<QueueManager>().Capacity = capacity;
    B& b = go.AddComponent<B>();
    // This is an ordinary if, so the branch is compiled for each B. Even KitchenController, which
    // passes false, needs a collectibleBulkBehaviour member. For the desk the pile is
    // "burger.cashdesk.1.tickets" at (28.5, 0, 9.5).
    if (withPile)
      b.collectibleBulkBehaviour =
          Pile(w, go, id + ".tickets", CollectibleType::Ticket, queueAt + Vector3{2, 0, 1}, 170);
    go.AddComponent<BuildingContainer>();
    go.SetActive(true);
    return b;
  }

  TableController& Table(engine::World& w, GameObject& root, int index, Vector3 at) {
    // The index counts from 0 and the id from 1, which also gives the building order.
    const std::string id = "burger.table." + std::to_string(index + 1);
    GameObject& go = w.CreateGameObject(id, &root.GetTransform());
    go.SetActive(false);
    go.GetTransform().SetPosition(at);
    Info(go, id, BuildingType::Table, index + 1, 50);
    TableController& table = go.AddComponent<TableController>();
    table._passengerProcessIterationTime = def_.eatingTime;
    // Seat 0 lies on the negative x side and seat 1 on the positive. For table 0 at (34.5, 0,
    // 10.5) the seats are at x 33.5 and 35.5, z 11.5, and the plates at x 34 and 35, 0.8 high.
    for (int s = 0; s < 2; ++s) {
      GameObject& seatObject = w.CreateGameObject("Seat", &go.GetTransform());
      seatObject.GetTransform().SetPosition(at + Vector3{s == 0 ? -1.0f : 1.0f, 0, 1.0f});
      StandingBehaviour& stand = seatObject.AddComponent<StandingBehaviour>();
      GameObject& plate = w.CreateGameObject("Plate", &go.GetTransform());
      plate.GetTransform().SetPosition(at + Vector3{s == 0 ? -0.5f : 0.5f, 0.8f, 0});
      TableSeat seat;
      seat.Seat.StandingBehaviour = stand;
      seat.Seat.PlateTransform = plate;
      seat.ParticleSpawnPoint = plate;
      // The seat is stored by value, so its fields are filled before this line; later changes to
      // the local would not reach the table.
      table._tableSeats.push_back(seat);
    }
    // The flies and the cleaning prompt start hidden, so a new table looks clean.
    GameObject& flies = w.CreateGameObject("Flies", &go.GetTransform());
    flies.SetActive(false);
    table._flyParticle = flies;
    GameObject& prompt = w.CreateGameObject("CleanCanvas", &go.GetTransform());
    prompt.SetActive(false);
    table._cleanCanvas = prompt;
    GameObject& zone = w.CreateGameObject("Zone", &go.GetTransform());
    zone.GetTransform().SetPosition(at);
    // The collider is added before TableTrigger goes onto the same object.
    auto& box = zone.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize(Vector3{3, 1, 2});
    GameObject& canvas = w.CreateGameObject("Canvas", &zone.GetTransform());
    GameObject& ring = w.CreateGameObject("Ring", &canvas.GetTransform());
    TableTrigger& trigger = zone.AddComponent<TableTrigger>();
    trigger._canvas = canvas;
    trigger._fillImg = ring.AddComponent<engine::Image>();
    table._tableTrigger = trigger;
    go.AddComponent<BuildingContainer>();
    go.SetActive(true);
    return table;
  }

  // Builds both ends of the supply route, the truck's cargo pile and the stock pile, before the
  // controllers that refer to them. The zone is switched off meanwhile; the truck has no switch of
  // its own and relies on the inactive root.
  void Stock(engine::World& w, GameObject& root) {
    GameObject& zone = w.CreateGameObject("Stock", &root.GetTransform());
    zone.SetActive(false);
    zone.GetTransform().SetPosition(Vector3{27.5f, 0, 3.5f});
    // The stock pile holds at most 10 boxes, while the cargo pile takes 170, so the stock is the
    // one that fills up first.
    stockPile = &Pile(w, zone, "burger.stock", CollectibleType::InventoryHamburger, Vector3{27.5f, 0, 3.5f}, 10);
    GameObject& sign = w.CreateGameObject("Sign", &zone.GetTransform());
    sign.SetActive(false);
    GameObject& truckObject = w.CreateGameObject("Truck", &root.GetTransform());
    cargoPile = &Pile(w, truckObject, "burger.cargo", CollectibleType::Hamburger, Vector3{37.5f, 0, 2.5f}, 170);
    // Both markers are built alike and differ only in _firstArea, which is true for the cargo end.
    auto marker = [&](const char* name, bool first) -> BoxAreaBehaviour& {
      GameObject& m = w.CreateGameObject(name, &root.GetTransform());
      m.AddComponent<engine::SpriteRenderer>();
      BoxAreaBehaviour& area = m.AddComponent<BoxAreaBehaviour>();
      area._firstArea = first;
      return area;
    };
    cargoMarker = &marker("CargoMarker", true);
    stockMarker = &marker("StockMarker", false);
    // The link runs one way, from the cargo marker to the stock marker. The cargo pile gets its
    // marker directly, but the stock marker goes to the inventory controller and not to the stock
    // pile.
    cargoMarker->_otherBoxAreaBehaviour = *stockMarker;
    cargoPile->_boxAreaBehaviour = *cargoMarker;
    GameObject& model = w.CreateGameObject("Model", &truckObject.GetTransform());
    model.SetActive(false);
    // This point serves twice, as the end of the drive in and as the place of unloading. The way
    // out lies 20 further along z.
    GameObject& in = w.CreateGameObject("In", &truckObject.GetTransform());
    in.GetTransform().SetPosition(Vector3{38.5f, 0, 0.5f});
    GameObject& out = w.CreateGameObject("Out", &truckObject.GetTransform());
    out.GetTransform().SetPosition(Vector3{38.5f, 0, 20.5f});
    truck = &truckObject.AddComponent<TruckController>();
    truck->truck = model;
    truck->_moveInTransform = in;
    truck->_moveOutTransform = out;
    truck->_cargoBulk = *cargoPile;
    truck->_cargoUnloadPoint = in;
    truck->_cargoCount = def_.cargoCount;
    truck->_firstArea = *cargoMarker;
    // Added late because it needs the cargo pile and the stock marker, which are made above.
    stock = &zone.AddComponent<RestaurantInventoryController>();
    stock->_productType = ProductType::Burger;
    stock->_truckBulk = *cargoPile;
    stock->_boxAreaBehaviour = *stockMarker;
    stock->_resourceNeededText = sign;
    zone.SetActive(true);
    GameObject& exitObject = w.CreateGameObject("Exit", &root.GetTransform());
    exit = &exitObject.AddComponent<RestaurantExitBehaviour>();
    exit->_restaurantInventoryController = *stock;
  }

  RestaurantLevelDef def_;
};

/// Fixture of the tests on the code-made restaurant: the loop level with the restaurant under its
/// pipeline, on a world without the previous level's coroutine worker.
class RestaurantLevelTest : public EconomyTest {
 protected:
  // The level goes first because its objects are what the restaurant's pointers refer to.
  void TearDown() override {
    level.reset();
    restaurant.reset();
  }

  /// Makes the level anew (the previous one goes first).
  void MakeLevel(RestaurantLevelDef def = {}) {
    level.reset();
    // The worker can outlive the level that used it. It is destroyed and the simulation stepped
    // once, so the removal is carried out before the next level is built.
    if (CoroutineWorker* worker = CoroutineWorker::Instance()) {
      sim()->Destroy(worker->GetGameObject());
      sim().Step();
    }
    // Has to exist before the LoopLevel, whose constructor runs the callback below that uses it.
    restaurant = std::make_unique<RestaurantLevel>(def);
    LoopLevelDef loop;
    // Repeats the binding done at the start of the run, but without resetting the statics.
    loop.bindStore = [this] {
      PlayerStats::UseStore(store_.get());
      PlayerStats::Initialize(PlayerData::Stats());
    };
    // Works through l, because the fixture's level and cw are not assigned until the constructor
    // has returned. The pool entries come before the restaurant that draws on them.
    loop.addUnderPipeline = [this](LoopLevel& l, engine::GameObject& pipelineObject) {
      restaurant->AddPoolItems(l.cw->world());
      restaurant->Make(l.cw->world(), pipelineObject);
    };
    level = std::make_unique<LoopLevel>(loop);
    cw = level->cw.get();
    r = restaurant.get();
  }
  /// Buys the first stages and every part of the restaurant.
  void BuyEverything() {
    // A failed ASSERT leaves only this helper, not the calling test, so a test that must stop
    // there has to check for a fatal failure itself.
    ASSERT_TRUE(level->BuyFirstStages());
    ASSERT_TRUE(RestaurantLevel::BuyAll(*r));
  }

  // Declared before level, so that level is also destroyed first when TearDown has not done it.
  std::unique_ptr<RestaurantLevel> restaurant;
  std::unique_ptr<LoopLevel> level;
  // Shortcuts set at the end of MakeLevel; both are replaced with each new level and must not be
  // used after TearDown.
  CharacterWorld* cw = nullptr;
  RestaurantLevel* r = nullptr;
};

}  // namespace airport::test
