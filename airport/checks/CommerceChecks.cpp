/*
 * Checks the shops, restaurants and vending groups of one level in two passes. The first counts
 * components and follows references in CheckLayout and CheckStoreUpgradeZones, so it needs no
 * grid. The second runs in CommerceChecker over the level's nav graph, which must be baked before:
 * customers must reach the stores from the generation point, and staff their work spots from their
 * spawn points. Where a prerequisite such as the environment or the grid is absent, the part that
 * needs it returns without a problem line, because other rules report it.
 */
#include "airport/checks/CommerceChecks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/checks/CheckHelpers.h"
#include "airport/game/EnvironmentController.h"
#include "airport/generation/PassengerGenerator.h"
#include "airport/stages/BuildingManager.h"
#include "airport/stages/QueueManager.h"
#include "airport/stages/StandingBehaviour.h"
#include "economy/hiring/EmployeeManager.h"
#include "economy/records/BuildingInformation.h"
#include "economy/restaurants/RestaurantManager.h"
#include "economy/stores/StoreManager.h"
#include "economy/upgrades/UpgradeControllers.h"
#include "economy/upgradezones/StoreUpgradeBuilding.h"
#include "economy/vending/VendingMachineManager.h"
#include "engine/nav/NavGrid.h"
#include "playerdata/records/RegionTag.h"

namespace airport {

namespace {

using engine::ContentCheck;
using engine::GameObject;
using engine::GridGraph;
using engine::Vector3;

// The three bits add up to 25 = 1 + 8 + 16, the number written out in the path problem of
// CheckStoreCustomers. Changing a region here means changing that text as well.
constexpr std::uint32_t kStoreMask =
    RegionBit(RegionTag::BaseGround) | RegionBit(RegionTag::ManagerUnwalkable) | RegionBit(RegionTag::Unlockable2);

constexpr const char* kLayoutRule = "an airport has the commerce of its mechanics";

/// One restaurant of each kind with Catering, one store of each kind with Store, a vending group
/// after check-in and one after security in every airport.
void CheckLayout(ContentCheck& check, GameObject& root) {
  const auto* environment = root.GetComponentInChildren<EnvironmentController>(true);
  if (environment == nullptr) return;  // the level rules name it
  // Gives at most one line per count, on the level's root. `why` ends the sentence with the
  // expected number, for example "a free shop appears 2 times, the airport lists Store: once".
  auto expect = [&](std::ptrdiff_t count, int wanted, const std::string& what, const char* why) {
    if (count != wanted) check.Fail(root, kLayoutRule, what + " appears " + std::to_string(count) + " times, " + why);
  };
  const bool catering = environment->HasMechanic(EnvironmentMechanics::Catering);
  const bool shops = environment->HasMechanic(EnvironmentMechanics::Store);
  const char* cateringWhy = catering ? "the airport lists Catering: once" : "the airport lists no Catering: never";
  const char* storeWhy = shops ? "the airport lists Store: once" : "the airport lists no Store: never";
  const auto restaurants = root.GetComponentsInChildren<RestaurantManager>(true);
  // The wanted count is exact in both directions: with Catering, 0 or 2 burger restaurants fail,
  // and without it a single one fails.
  for (RestaurantType kind : {RestaurantType::Burger, RestaurantType::Coffee})
    expect(std::ranges::count_if(restaurants, [&](const auto* m) { return m->GetRestaurantType() == kind; }),
           catering ? 1 : 0, kind == RestaurantType::Burger ? "a burger restaurant" : "a coffee restaurant",
           cateringWhy);
  const auto stores = root.GetComponentsInChildren<StoreManager>(true);
  for (StoreType kind : {StoreType::FreeShop, StoreType::Cloth})
    expect(std::ranges::count_if(stores, [&](const auto* m) { return m->GetStoreType() == kind; }), shops ? 1 : 0,
           kind == StoreType::FreeShop ? "a free shop" : "a clothing store", storeWhy);
  const auto vending = root.GetComponentsInChildren<VendingMachineManager>(true);
  for (StageType stage : {StageType::CheckIn, StageType::Security})
    expect(std::ranges::count_if(vending, [&](const auto* m) { return m->GetStageType() == stage; }), 1,
           stage == StageType::CheckIn ? "a vending group after check-in" : "a vending group after security",
           "every airport has one");
}

/// A store's upgrade zone of its kind below it, selling that kind's upgrades of this level.
void CheckStoreUpgradeZones(ContentCheck& check, GameObject& root) {
  for (const StoreManager* store : root.GetComponentsInChildren<StoreManager>(true)) {
    const GameObject& go = store->GetGameObject();
    const bool freeShop = store->GetStoreType() == StoreType::FreeShop;
    // The base pointer lets both kinds share the checks below. A store of any kind other than
    // FreeShop is looked up as a clothing store here.
    const StoreUpgradeBuilding* zone = nullptr;
    if (freeShop)
      zone = go.GetComponentInChildren<FreeShopUpgradeBuilding>(true);
    else
      zone = go.GetComponentInChildren<ClothingStoreUpgradeBuilding>(true);
    if (zone == nullptr) {
      check.Fail(go, "a store has its upgrade zone",
                 std::string("no ") + (freeShop ? "FreeShop" : "ClothingStore") + "UpgradeBuilding below the store");
      // With no zone there is no controller reference to follow, so the store ends with this one
      // problem.
      continue;
    }
    const UpgradeController* controller = zone->_relatedUpgradeController.Get();
    // A zone of the right type is not enough: its controller is a separate reference that can
    // point at the other kind, so the controller's type name is compared too.
    const bool kind =
        controller != nullptr && (freeShop ? controller->TypeName() == FreeShopUpgradeController::kTypeName
                                           : controller->TypeName() == ClothingStoreUpgradeController::kTypeName);
    bool here = false;
    // Climbs from the controller to the top of the hierarchy looking for this level's root. A null
    // controller starts the loop at null and leaves `here` false, so an unset reference ends in
    // the same problem line as a wrong one.
    for (const engine::Transform* t = controller != nullptr ? &controller->GetTransform() : nullptr; t != nullptr;
         t = t->Parent())
      here = here || &t->GetGameObject() == &root;
    if (!kind || !here)
      check.Fail(*zone, "a store has its upgrade zone",
                 std::string("_relatedUpgradeController must be this level's ") +
                     (freeShop ? "FreeShop" : "ClothingStore") + "UpgradeController");
  }
}

// Runs the reachability rules over one level. It keeps references, so the check, the root and the
// graph must outlive it; the graph is held const and just read.
class CommerceChecker {
 public:
  CommerceChecker(ContentCheck& check, GameObject& root, const GridGraph& graph)
      : check_(check), root_(root), graph_(graph) {}

  // Looks up the generation point's node once, then tests each stand and queue slot of the stores
  // for a connection to it. A place off the walkable nodes is reported by OnNode and gets no path
  // problem on top.
  void CheckStoreCustomers(Vector3 generationPoint) {
    const int spawn = graph_.NodeContaining(generationPoint);
    if (spawn == GridGraph::kNone || !graph_.Passable(spawn, kStoreMask)) return;  // the stage rules name it
    auto reach = [&](const GameObject& owner, Vector3 p, const std::string& what) {
      const int node = OnNode(owner, p, what, kStoreMask);
      if (node != GridGraph::kNone && !graph_.Connected(spawn, node, kStoreMask))
        check_.Fail(owner, "store customers reach every place",
                    "no path with mask 25 from the generation point to " + what + " at " + PointAt(p));
    };
    for (const StoreManager* store : root_.GetComponentsInChildren<StoreManager>(true)) {
      const GameObject& go = store->GetGameObject();
      for (const StandingBehaviour* stand : go.GetComponentsInChildren<StandingBehaviour>(true))
        reach(stand->GetGameObject(), stand->GetTransform().Position(), "a store stand");
      // Slot i lies at local z = -i from the queue's origin, and TransformPoint brings it into
      // world space. With a Capacity of 3 the local points are z 0, -1 and -2; a Capacity of 0
      // checks nothing.
      for (const QueueManager* queue : go.GetComponentsInChildren<QueueManager>(true))
        for (int i = 0; i < queue->Capacity; ++i)
          reach(queue->GetGameObject(), queue->GetTransform().TransformPoint(Vector3{0, 0, -static_cast<float>(i)}),
                "queue slot " + std::to_string(i));
    }
  }

  // Pairs the spawn point of each building's staff role with that building's work spot and hands
  // the way to CheckStaffWay. The lambda does this for the buildings below one manager, so the
  // loops at the end just choose the managers.
  void CheckStaffWays(const EmployeeManager& employees) {
    auto checkUnder = [&](const GameObject& manager) {
      for (const BuildingControllerBase* building : manager.GetComponentsInChildren<BuildingControllerBase>(true)) {
        const auto* info = building->GetGameObject().GetComponent<BuildingInformation>();
        const GameObject* spot = building->OpenedBuildingActivationZone();
        // A building without a record, without an activation zone or with no employee to hire has
        // no way to test.
        if (info == nullptr || spot == nullptr || info->NeededEmployeeType() == EmployeeType::None) continue;
        const std::optional<Vector3> from = employees.SpawnPointOf(info->NeededEmployeeType());
        if (!from) continue;  // the staff rules name a missing spawn point
        // The fields are filled by position in the order StaffWay declares them, so a field
        // inserted there would shift these values. "31" is the text form of kStaffRegionMask and
        // has to change with it.
        StaffWay way{
            *from, "the spawn point of its staff", spot->GetTransform().Position(), "the work spot", kStaffRegionMask,
            "31",  "staff reach their work spots"};
        // A start off the walkable nodes belongs to the employee manager, so the node problem
        // names that object. A missing path is still reported on the work spot.
        way.fromOwner = &employees.GetGameObject();
        CheckStaffWay(check_, graph_, *spot, way);
      }
    };
    // Managers with StageType::None are left out. Restaurants, stores and vending groups are
    // visited through their own managers below.
    for (const BuildingManager* m : root_.GetComponentsInChildren<BuildingManager>(true))
      if (m->GetStageType() != StageType::None) checkUnder(m->GetGameObject());  // check-in, security, gates
    for (const RestaurantManager* m : root_.GetComponentsInChildren<RestaurantManager>(true))
      checkUnder(m->GetGameObject());
    for (const StoreManager* m : root_.GetComponentsInChildren<StoreManager>(true)) checkUnder(m->GetGameObject());
    for (const VendingMachineManager* m : root_.GetComponentsInChildren<VendingMachineManager>(true))
      checkUnder(m->GetGameObject());
  }

 private:
  int OnNode(const GameObject& owner, Vector3 p, const std::string& what, std::uint32_t mask) {
    return WalkableNode(check_, graph_, owner, p, what, mask);
  }

  ContentCheck& check_;
  GameObject& root_;
  const GridGraph& graph_;
};

}  // namespace

void CheckCommerceContent(ContentCheck& check, GameObject& root) {
  CheckLayout(check, root);
  CheckStoreUpgradeZones(check, root);
  auto* nav = root.GetComponentInChildren<engine::NavGrid>(true);
  if (nav == nullptr) return;  // the stage rules name it
  CommerceChecker checker(check, root, nav->Graph());
  const auto* generator = root.GetComponentInChildren<PassengerGenerator>(true);
  // Customer ways need a generation point that is set, and staff ways need an employee manager.
  // Either may be absent without stopping the other.
  if (generator != nullptr && generator->_generationPoint) checker.CheckStoreCustomers(generator->GenerationPoint());
  if (const auto* employees = root.GetComponentInChildren<EmployeeManager>(true)) checker.CheckStaffWays(*employees);
}

}  // namespace airport
