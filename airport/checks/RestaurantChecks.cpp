/*
 * Checks a level's restaurants and vending groups, first each for its own parts and then all of
 * them against the walkable grid. RestaurantChecker::Run goes through the managers, and while
 * their parts are tested it collects customer points, trucks and upgrade zones in member lists.
 * CheckWalkability reads those lists, so it has to run last. Helpers above the class translate a
 * restaurant kind into the products and boxes that belong to it. Most failures do not stop the
 * run, so one pass can report many problems.
 */
#include "airport/checks/RestaurantChecks.h"

#include <string>
#include <string_view>
#include <vector>

#include "airport/checks/CheckHelpers.h"
#include "airport/generation/PassengerGenerator.h"
#include "airport/stages/QueueManager.h"
#include "airport/stages/StandingArea.h"
#include "airport/stages/StandingAreaManager.h"
#include "airport/stages/StandingBehaviour.h"
#include "characters/player/PlayerController.h"
#include "characters/stacks/CoffeeBoxStackBehaviour.h"
#include "characters/stacks/HamburgerBoxStackBehaviour.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "economy/restaurants/CashDeskController.h"
#include "economy/restaurants/KitchenController.h"
#include "economy/restaurants/RestaurantController.h"
#include "economy/restaurants/RestaurantExitBehaviour.h"
#include "economy/restaurants/RestaurantInventoryController.h"
#include "economy/restaurants/RestaurantManager.h"
#include "economy/restaurants/TableController.h"
#include "economy/restaurants/TruckController.h"
#include "economy/upgrades/UpgradeControllers.h"
#include "economy/upgradezones/RestaurantUpgradeBuilding.h"
#include "economy/upgradezones/StoreUpgradeBuilding.h"
#include "economy/upgradezones/UpgradeZoneTrigger.h"
#include "economy/vending/VendingMachineController.h"
#include "economy/vending/VendingMachineManager.h"
#include "economy/vending/VendingMachineSlotController.h"
#include "engine/nav/NavGrid.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "playerdata/records/RegionTag.h"

namespace airport {

namespace {

using engine::ContentCheck;
using engine::GameObject;
using engine::Vector3;

// These texts are the rule part of each problem line; the detail is added where the check fails.
// Sharing the constants keeps one rule worded alike in every place that reports it.
constexpr const char* kRestaurantRule = "a restaurant has its stations";
constexpr const char* kStockRule = "a restaurant has its stock, truck and exit";
constexpr const char* kPileRule = "a pile holds what its owner drops";
constexpr const char* kVendingRule = "a vending group has its places and machines";
constexpr const char* kMachineRule = "a vending machine has its slots and pile";
constexpr const char* kWalkRule = "customers reach every place";
constexpr const char* kUpgradeZoneRule = "a restaurant has its upgrade zone";
constexpr const char* kTruckRule = "a supply truck drives on the walkable grid";

// One bit per region tag, for use as a mask in grid queries. The path message in CheckWalkability
// spells this mask out as 17, which is 16 + 1, so a change here needs the same change in that
// text.
constexpr std::uint32_t kNewGameMask =
    (1u << static_cast<int>(RegionTag::BaseGround)) | (1u << static_cast<int>(RegionTag::ManagerUnwalkable));

std::string Num(int n) { return std::to_string(n); }
// Enum values are printed as their number. A plain int argument picks the overload above, because
// a non-template function wins when both match equally well.
template <class E>
std::string Num(E e) {
  return std::to_string(static_cast<int>(e));
}

// The helpers from here on treat every kind that is not Coffee as Burger. CheckRestaurant
// therefore turns away any other value before it calls them.
bool IsCoffee(RestaurantType kind) { return kind == RestaurantType::Coffee; }
std::string KindName(RestaurantType kind) { return IsCoffee(kind) ? "Coffee (2)" : "Burger (1)"; }

/// The food a kitchen of the kind hands out: its own product, or donuts in either.
bool KitchenServes(RestaurantType kind, ProductType product) {
  // Donuts pass for both kinds. Apart from them, a coffee restaurant accepts only Coffee and a
  // burger restaurant only Burger.
  return product == ProductType::Donut || product == (IsCoffee(kind) ? ProductType::Coffee : ProductType::Burger);
}
/// The box stack a stock zone, an exit and the truck of the kind work with: coffee boxes for coffee.
bool SameBoxes(RestaurantType kind, ProductType product) { return IsCoffee(kind) == (product == ProductType::Coffee); }

/// A point a customer walks to, with what it is and the object to name.
struct CustomerPoint {
  // In world space, because the grid is queried with it as it stands.
  Vector3 position;
  std::string what;
  // Not owned; it points into the level, which must stay unchanged while the checker runs.
  const GameObject* owner;
};

// Adds one point per stand in the areas below placeRoot. `what` is the wording used later if the
// point turns out to be unreachable.
void AddStands(const GameObject& placeRoot, const std::string& what, std::vector<CustomerPoint>& points) {
  for (const StandingArea* area : placeRoot.GetComponentsInChildren<StandingArea>(true)) {
    // Areas that are not active at load add no points, so their stands are not tested against the
    // grid.
    if (!ActiveAtLoad(area->GetGameObject())) continue;
    for (const auto& stand : area->Stands())
      if (stand) points.push_back({stand->GetTransform().Position(), what, &stand->GetGameObject()});
  }
}

// Adds a point for every place in the building's queue, so that the whole line is tested and not
// just its head.
void AddQueue(const BuildingControllerBase& building, std::vector<CustomerPoint>& points) {
  const QueueManager* queue = building.GetGameObject().GetComponentInChildren<QueueManager>(true);
  if (queue == nullptr) return;  // the serving buildings' queue rule names it
  // Slot i lies i units behind the queue's origin along its local z axis. A capacity of 3 gives
  // local z values 0, -1 and -2, which TransformPoint turns into world positions.
  for (int i = 0; i < queue->Capacity; ++i)
    points.push_back({queue->GetTransform().TransformPoint(Vector3{0, 0, -static_cast<float>(i)}),
                      "queue slot " + Num(i), &queue->GetGameObject()});
}

// Holds the state of one run. The CheckX methods for restaurants and vending groups report what
// they can judge on the spot and put aside what needs the grid.
class RestaurantChecker {
 public:
  // Keeps references, so the check and the root must outlive the checker.
  RestaurantChecker(ContentCheck& check, GameObject& root) : check_(check), root_(root) {}

  void Run() {
    const auto players = root_.GetComponentsInChildren<PlayerController>(true);
    // Takes the first player found. When it is null, the tests that need a player are skipped
    // rather than failed.
    player_ = players.empty() ? nullptr : players.front();
    for (const RestaurantManager* manager : root_.GetComponentsInChildren<RestaurantManager>(true))
      CheckRestaurant(*manager);
    for (const VendingMachineManager* manager : root_.GetComponentsInChildren<VendingMachineManager>(true))
      CheckVending(*manager);
    // Machines below a manager are handled by CheckVending; this loop is for those that no manager
    // reaches.
    for (const VendingMachineController* machine : root_.GetComponentsInChildren<VendingMachineController>(true))
      if (machine->GetGameObject().GetComponentInParent<VendingMachineManager>(true) == nullptr)
        check_.Fail(*machine, kMachineRule, "no VendingMachineManager above the machine");
    // Must stay last: the loops above fill the lists it reads.
    CheckWalkability();
  }

 private:
  void CheckRestaurant(const RestaurantManager& manager) {
    const GameObject& go = manager.GetGameObject();
    const RestaurantType kind = manager._restaurantType;
    // Reported without returning, because the restaurant's parts can still be tested.
    if (!ActiveAtLoad(go)) check_.Fail(manager, kRestaurantRule, "the restaurant manager must be active at load");
    // Returns here because the helpers would take an unknown kind for Burger and produce
    // misleading messages. Such a restaurant adds no customer points either.
    if (kind != RestaurantType::Burger && kind != RestaurantType::Coffee) {
      check_.Fail(manager, kRestaurantRule, "_restaurantType " + Num(kind) + " is no restaurant kind");
      return;
    }
    if (go.GetComponent<RestaurantController>() == nullptr)
      check_.Fail(manager, kRestaurantRule, "no RestaurantController on the manager's object");
    if (go.GetComponentInChildren<CashDeskController>(true) == nullptr)
      check_.Fail(manager, kRestaurantRule, "no cash desk");
    // Kept in a variable since the kitchens are needed twice, for their products here and for
    // their queues at the end.
    const auto kitchens = go.GetComponentsInChildren<KitchenController>(true);
    if (kitchens.empty()) check_.Fail(manager, kRestaurantRule, "no kitchen");
    for (const KitchenController* kitchen : kitchens)
      if (!KitchenServes(kind, kitchen->_productType))
        check_.Fail(
            *kitchen, kRestaurantRule,
            "_productType " + Num(kitchen->_productType) + " is no food of a " + KindName(kind) + " restaurant");
    const auto tables = go.GetComponentsInChildren<TableController>(true);
    if (tables.empty()) check_.Fail(manager, kRestaurantRule, "no table");
    for (const TableController* table : tables) CheckTable(*table);
    CheckStock(manager, kind);
    CheckUpgradeZone(manager, kind);
    // From here on points are only collected: stands, then the queues of desks and kitchens. Seats
    // were added by CheckTable.
    AddStands(go, "a restaurant stand", points_);
    for (const CashDeskController* desk : go.GetComponentsInChildren<CashDeskController>(true))
      AddQueue(*desk, points_);
    for (const KitchenController* kitchen : kitchens) AddQueue(*kitchen, points_);
  }

  void CheckTable(const TableController& table) {
    if (table.TableSeats().empty()) check_.Fail(table, kRestaurantRule, "a table without seats");
    // Each complete seat becomes a customer point, while an incomplete one is reported by its
    // index, counted from 0.
    for (std::size_t i = 0; i < table.TableSeats().size(); ++i) {
      const TableSeat& seat = table.TableSeats()[i];
      const StandingBehaviour* stand = seat.Seat.StandingBehaviour.Get();
      if (stand == nullptr || !seat.Seat.PlateTransform) {
        check_.Fail(table, kRestaurantRule,
                    "seat " + Num(static_cast<int>(i)) + " needs its StandingBehaviour and PlateTransform");
        continue;
      }
      // Uses the stand's StandingPoint, unlike AddStands, which takes the position of the stand's
      // transform.
      points_.push_back({stand->StandingPoint(), "a seat", &stand->GetGameObject()});
    }
    if (!table._tableTrigger) check_.Fail(table, kRestaurantRule, "_tableTrigger is not set");
  }

  // Follows the boxes through the restaurant: stock zone, stock pile, truck cargo and exit must
  // agree on the kind's box type, and the truck's load must fit the player's stack.
  void CheckStock(const RestaurantManager& manager, RestaurantType kind) {
    const GameObject& go = manager.GetGameObject();
    const auto stocks = go.GetComponentsInChildren<RestaurantInventoryController>(true);
    // More than one stock zone is a failure, but the first is still checked. With none there is
    // nothing to compare the truck with, so the method ends.
    if (stocks.size() != 1) {
      check_.Fail(manager, kStockRule,
                  "RestaurantInventoryController appears " + Num(static_cast<int>(stocks.size())) + " times");
      if (stocks.empty()) return;
    }
    const RestaurantInventoryController& stock = *stocks.front();
    // SameBoxes compares two yes-or-no answers, whether the kind is coffee and whether the product
    // is. A burger restaurant therefore accepts any product other than Coffee, and a coffee
    // restaurant accepts Coffee alone.
    if (!SameBoxes(kind, stock._productType))
      check_.Fail(
          stock, kStockRule,
          "_productType " + Num(stock._productType) + " takes other boxes than a " + KindName(kind) + " restaurant's");
    const CollectibleBulkBehaviour* stockPile =
        stock.GetGameObject().GetComponentInChildren<CollectibleBulkBehaviour>(true);
    // The stock pile uses the Inventory types, whereas the truck's cargo below uses plain Coffee
    // or Hamburger. The two must not be swapped.
    const CollectibleType boxes =
        IsCoffee(kind) ? CollectibleType::InventoryCoffee : CollectibleType::InventoryHamburger;
    // In the pile messages the first number is the type wanted and the second, after "not", is the
    // type found.
    if (stockPile == nullptr)
      check_.Fail(stock, kStockRule, "no stock pile below the stock zone");
    else if (stockPile->_collectibleType != boxes)
      check_.Fail(
          *stockPile, kPileRule,
          "a " + KindName(kind) + " stock pile holds " + Num(boxes) + ", not " + Num(stockPile->_collectibleType));

    const auto trucks = go.GetComponentsInChildren<TruckController>(true);
    // Only the first truck is checked, and it is also the one whose route is tested later.
    const TruckController* truck = trucks.empty() ? nullptr : trucks.front();
    if (truck == nullptr) {
      check_.Fail(manager, kStockRule, "no TruckController below the restaurant building");
    } else {
      const CollectibleBulkBehaviour* cargo = truck->_cargoBulk.Get();
      // The stock zone and the truck must refer to the same pile object. Two separate piles of the
      // right type do not pass.
      if (cargo == nullptr || stock._truckBulk.Get() != cargo)
        check_.Fail(stock, kStockRule, "_truckBulk must be the truck's _cargoBulk");
      const CollectibleType carried = IsCoffee(kind) ? CollectibleType::Coffee : CollectibleType::Hamburger;
      if (cargo != nullptr && cargo->_collectibleType != carried)
        check_.Fail(
            *cargo, kPileRule,
            "a " + KindName(kind) + " cargo pile holds " + Num(carried) + ", not " + Num(cargo->_collectibleType));
      // The truck lights the cargo pile's marker; taking the boxes must put it out again.
      if (cargo != nullptr &&
          (truck->_firstArea.Get() == nullptr || cargo->_boxAreaBehaviour.Get() != truck->_firstArea.Get()))
        check_.Fail(*cargo, kStockRule, "_boxAreaBehaviour must be the truck's _firstArea (the cargo marker)");
      // Recorded even if the tests above failed, so that its route points are still checked
      // against the grid.
      trucks_.push_back(truck);
      const int room = BoxStackRoom(kind);
      // The load must fit the player's box stack. With room for 6, loads of 1 to 6 pass and 7
      // fails. When the room is unknown (-1) just the lower bound is tested, and the message shows
      // the range as 1..n.
      if (truck->_cargoCount < 1 || (room >= 0 && truck->_cargoCount > room))
        check_.Fail(*truck, kStockRule,
                    "_cargoCount " + Num(truck->_cargoCount) + " must be 1.." +
                        (room >= 0 ? Num(room) : std::string("n")) + " (the player's box stack)");
    }
    // One exit for the right boxes is enough; exits for other boxes are not reported.
    bool exit = false;
    for (const RestaurantExitBehaviour* e : go.GetComponentsInChildren<RestaurantExitBehaviour>(true))
      exit = exit || SameBoxes(kind, e->_productType);
    if (!exit)
      check_.Fail(manager, kStockRule,
                  "no exit zone (RestaurantExitBehaviour) for the boxes of a " + KindName(kind) + " restaurant");
  }

  /// One upgrade zone below the restaurant, selling this level's upgrades of its kind, standing on
  /// floor the player reaches and clear of every buy zone, work spot and other upgrade zone.
  void CheckUpgradeZone(const RestaurantManager& manager, RestaurantType kind) {
    const auto zones = manager.GetGameObject().GetComponentsInChildren<RestaurantUpgradeBuilding>(true);
    // As with the stock zone, surplus zones are reported and the first one is checked.
    if (zones.size() != 1) {
      check_.Fail(manager, kUpgradeZoneRule,
                  "RestaurantUpgradeBuilding appears " + Num(static_cast<int>(zones.size())) + " times");
      if (zones.empty()) return;
    }
    const RestaurantUpgradeBuilding& zone = *zones.front();
    const UpgradeController* controller = zone._relatedUpgradeController.Get();
    // Compared by type name below, so the controller must be of exactly the class named here.
    const std::string_view wanted =
        IsCoffee(kind) ? CoffeeShopUpgradeController::kTypeName : BurgerShopUpgradeController::kTypeName;
    // The IsBelow test against the root rejects a controller that lies outside this level.
    if (controller == nullptr || controller->TypeName() != wanted || !IsBelow(controller->GetGameObject(), root_))
      check_.Fail(zone, kUpgradeZoneRule, "_relatedUpgradeController must be this level's " + std::string(wanted));
    const RestaurantUpgradeZoneTrigger* trigger =
        zone.GetGameObject().GetComponentInChildren<RestaurantUpgradeZoneTrigger>(true);
    const engine::Collider* collider =
        trigger != nullptr ? trigger->GetGameObject().GetComponent<engine::Collider>() : nullptr;
    // Without a trigger collider there are no bounds for the overlap tests and no position for the
    // floor test, so the method ends before the zone is recorded.
    if (collider == nullptr || !collider->IsTrigger()) {
      check_.Fail(zone, kUpgradeZoneRule, "no RestaurantUpgradeZoneTrigger with a trigger collider below the zone");
      return;
    }
    // Saved for CheckUpgradeZoneFloor, because the grid is not looked up until every restaurant
    // has been visited.
    upgradeZones_.push_back({collider, &zone.GetGameObject()});
    // Goes through the buildings of the whole level, not just this restaurant's, since any
    // neighbour's zone could reach into this one.
    for (const BuildingControllerBase* building : root_.GetComponentsInChildren<BuildingControllerBase>(true)) {
      const engine::Collider* buyZone = building->_activationCollider.Get();
      const GameObject* spot = building->OpenedBuildingActivationZone();
      // A building may have no work spot, or one without a collider. Both give null, which the
      // loop below skips.
      const engine::Collider* work = spot != nullptr ? spot->GetComponent<engine::Collider>() : nullptr;
      for (const engine::Collider* other : {buyZone, work})
        if (other != nullptr && collider->GetBounds().Intersects(other->GetBounds()))
          check_.Fail(zone, kUpgradeZoneRule,
                      std::string("its zone overlaps the ") + (other == buyZone ? "buy zone" : "work spot") + " of '" +
                          building->GetGameObject().Name() + "'");
    }
    // Gathers the colliders of the three trigger classes, so that one loop can compare them all.
    // Entries may be null where a trigger has no collider.
    std::vector<const engine::Collider*> others;
    for (const UpgradeZoneTrigger* t : root_.GetComponentsInChildren<UpgradeZoneTrigger>(true))
      others.push_back(t->GetGameObject().GetComponent<engine::Collider>());
    for (const StoreUpgradeZoneTrigger* t : root_.GetComponentsInChildren<StoreUpgradeZoneTrigger>(true))
      others.push_back(t->GetGameObject().GetComponent<engine::Collider>());
    // The pointer test leaves out this zone's own trigger, whose bounds would intersect
    // themselves. Two restaurants whose zones overlap can each report the other.
    for (const RestaurantUpgradeZoneTrigger* t : root_.GetComponentsInChildren<RestaurantUpgradeZoneTrigger>(true))
      if (t != trigger) others.push_back(t->GetGameObject().GetComponent<engine::Collider>());
    // The message names the collider's object and its parent; a collider at the top of the
    // hierarchy has no parent, so its own name is used twice.
    for (const engine::Collider* other : others)
      if (other != nullptr && collider->GetBounds().Intersects(other->GetBounds()))
        check_.Fail(
            zone, kUpgradeZoneRule,
            "its zone overlaps the upgrade zone '" + other->GetGameObject().Name() + "' of '" +
                (other->GetTransform().Parent() != nullptr ? other->GetTransform().Parent()->GetGameObject().Name()
                                                           : other->GetGameObject().Name()) +
                "'");
  }

  /// The pieces the player's box stack of the kind holds; -1 without a player (its own rule says so).
  [[nodiscard]] int BoxStackRoom(RestaurantType kind) const {
    if (player_ == nullptr) return -1;
    const GameObject& p = player_->GetGameObject();
    const TailStackBehaviour* stack = nullptr;
    if (IsCoffee(kind)) {
      stack = p.GetComponentInChildren<CoffeeBoxStackBehaviour>(true);
    } else {
      stack = p.GetComponentInChildren<HamburgerBoxStackBehaviour>(true);
    }
    // Also -1 when the player has no stack of this kind. The caller takes any negative value to
    // mean that there is no upper limit to test.
    return stack != nullptr ? stack->_stackPieceCount : -1;
  }

  // Tests the group's stage and stands, then each machine below it, and adds the stands and
  // machine queues to the customer points.
  void CheckVending(const VendingMachineManager& manager) {
    const StageType stage = manager.GetStageType();
    if (stage != StageType::CheckIn && stage != StageType::Security)
      check_.Fail(manager, kVendingRule, "StageType " + Num(stage) + " must be CheckIn (0) or Security (1)");
    const StandingAreaManager* standing = manager.GetStandingAreaManager();
    // Remembered so that the points added by this group can be told from those of restaurants and
    // earlier groups.
    const std::size_t before = points_.size();
    if (standing == nullptr)
      check_.Fail(manager, kVendingRule, "_standingAreaManager is not set");
    else
      AddStands(standing->GetGameObject(), "a vending stand", points_);
    // If the list has 12 points before and after AddStands, no active area supplied a stand. The
    // null test avoids a second message for a manager that is not set.
    if (standing != nullptr && points_.size() == before)
      check_.Fail(manager, kVendingRule, "no standing area active at load with a stand");
    const auto machines = manager.GetGameObject().GetComponentsInChildren<VendingMachineController>(true);
    if (machines.empty()) check_.Fail(manager, kVendingRule, "no vending machine");
    for (const VendingMachineController* machine : machines) {
      CheckMachine(*machine);
      // The queue is added even if the machine failed its own tests, so its places are still
      // checked for walkability.
      AddQueue(*machine, points_);
    }
  }

  void CheckMachine(const VendingMachineController& machine) {
    // An empty list is one failure and the loop below then does nothing; an unset entry is
    // reported by its index and skipped.
    if (machine._vendingMachineSlots.empty()) check_.Fail(machine, kMachineRule, "no item slot");
    for (std::size_t i = 0; i < machine._vendingMachineSlots.size(); ++i) {
      const VendingMachineSlotController* slot = machine._vendingMachineSlots[i].Get();
      if (slot == nullptr) {
        check_.Fail(machine, kMachineRule, "slot " + Num(static_cast<int>(i)) + " is not set");
        continue;
      }
      const ProductType p = slot->productType;
      if (p != ProductType::Coke && p != ProductType::Coffee && p != ProductType::Burger)
        check_.Fail(*slot, kMachineRule, "ProductType " + Num(p) + " is no vending product (Burger, Coffee or Coke)");
      // Either one is enough: an Item on the slot or a renderer on the slot's own object.
      if (slot->Item() == nullptr && slot->GetGameObject().GetComponent<engine::Renderer>() == nullptr)
        check_.Fail(*slot, kMachineRule, "no Item and no renderer on the slot");
    }
    if (machine.GetCollectibleBulkBehaviour() == nullptr)
      check_.Fail(machine, kMachineRule, "collectibleBulkBehaviour is not set (its customers would pay nothing)");
  }

  // Puts the collected places on the grid. A customer point must lie on a passable node and be
  // connected to the node where passengers are generated.
  void CheckWalkability() {
    auto* nav = root_.GetComponentInChildren<engine::NavGrid>(true);
    const auto* generator = root_.GetComponentInChildren<PassengerGenerator>(true);
    if (nav == nullptr || generator == nullptr || !generator->_generationPoint) return;  // the stage rules name them
    const engine::GridGraph& graph = nav->Graph();
    // These two run before the customer points and do not depend on the generation point's node.
    CheckUpgradeZoneFloor(graph);
    CheckTruckPaths(graph);
    // Looked up once, since every customer point is tested against the same starting node.
    const int spawn = graph.NodeContaining(generator->GenerationPoint());
    for (const CustomerPoint& p : points_) {
      const int node = graph.NodeContaining(p.position);
      // Passable is asked with the new-game mask, so a node counts only if its region is one of
      // the two in that mask.
      if (node == engine::GridGraph::kNone || !graph.Passable(node, kNewGameMask)) {
        check_.Fail(*p.owner, "points lie on walkable nodes",
                    p.what + " at " + PointAt(p.position) + " is not on a walkable node");
        // A point without a usable node gets this message alone; the path test needs a node to end
        // at.
        continue;
      }
      // If the generation point itself is off the passable grid, no path is asked for. Otherwise
      // every customer point would fail for that one reason.
      if (spawn != engine::GridGraph::kNone && graph.Passable(spawn, kNewGameMask) &&
          !graph.Connected(spawn, node, kNewGameMask))
        check_.Fail(*p.owner, kWalkRule,
                    "no path with mask 17 from the generation point to " + p.what + " at " + PointAt(p.position));
    }
  }

  /// The truck drives straight from its away point to its stop and back, and unloads at its
  /// unload point: all three inside the grid keep the whole drive on it.
  void CheckTruckPaths(const engine::GridGraph& graph) {
    for (const TruckController* truck : trucks_) {
      const struct {
        const char* what;
        const GameObject* point;
      } points[] = {{"its away point (_moveOutTransform)", truck->_moveOutTransform.Get()},
                    {"its stop (_moveInTransform)", truck->_moveInTransform.Get()},
                    {"its unload point (_cargoUnloadPoint)", truck->_cargoUnloadPoint.Get()}};
      // An unset point is reported by its field name and the others are still tested.
      for (const auto& p : points) {
        if (p.point == nullptr) {
          check_.Fail(*truck, kTruckRule, std::string(p.what) + " is not set");
          continue;
        }
        const Vector3 at = p.point->GetTransform().Position();
        // Asks only for a node at the point, not whether it is passable. The truck may therefore
        // use ground that customers cannot walk on.
        if (graph.NodeContaining(at) == engine::GridGraph::kNone)
          check_.Fail(*truck, kTruckRule, std::string(p.what) + " at " + PointAt(at) + " lies outside the grid");
      }
    }
  }

  /// Each upgrade zone on floor the player reaches from where it starts.
  void CheckUpgradeZoneFloor(const engine::GridGraph& graph) {
    if (player_ == nullptr) return;  // the player rules name it
    const Vector3 start = player_->GetTransform().Position();
    // May be kNone when the player starts outside the grid. The path test is then skipped, but the
    // zones' own nodes are still looked up.
    const int from = graph.NodeContaining(start);
    for (const auto& [collider, zone] : upgradeZones_) {
      // The position of the collider's transform, not the centre of its bounds, decides which node
      // the zone stands on.
      const Vector3 p = collider->GetTransform().Position();
      // The player walks wherever the grid lets anyone.
      const int node = WalkableNode(check_, graph, *zone, p, "the upgrade zone", kStaffRegionMask);
      // Uses the staff mask on both lookups, unlike the customer points, which are tested with the
      // new-game mask.
      if (node != engine::GridGraph::kNone && from != engine::GridGraph::kNone &&
          !graph.Connected(from, node, kStaffRegionMask))
        check_.Fail(*zone, kUpgradeZoneRule,
                    "the player cannot walk from its start at " + PointAt(start) + " to the zone at " + PointAt(p));
    }
  }

  // Keeps the collider for its position together with the zone's object, which is the one named in
  // messages.
  struct UpgradeZonePlace {
    const engine::Collider* collider;
    const GameObject* zone;
  };

  ContentCheck& check_;
  GameObject& root_;
  const PlayerController* player_ = nullptr;
  // This list and the two after it hold raw pointers into the level. They are filled while
  // restaurants and vending groups are visited and read by CheckWalkability.
  std::vector<CustomerPoint> points_;
  std::vector<const TruckController*> trucks_;
  std::vector<UpgradeZonePlace> upgradeZones_;
};

}  // namespace

// Makes a new checker for each call, so the lists start empty and nothing carries over from one
// level to the next.
void CheckRestaurantContent(ContentCheck& check, GameObject& root) { RestaurantChecker(check, root).Run(); }

}  // namespace airport
