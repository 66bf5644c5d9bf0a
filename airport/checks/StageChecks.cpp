/*
 * Checks a level's buildings, their piles, the three passenger stages and the paths between them,
 * and reports broken rules as failures on a ContentCheck. StageChecker does the level part in one
 * ordered run: the pipeline check also gathers stands, queue slots, seats and gate end points, and
 * the walkability check then tests those points against the navigation grid. Ids are compared
 * within the level through the checker's own sets, and between files through the StageIdOwners
 * that the caller passes in. The pooled-object functions stand apart: they look up the object pool
 * in the content and test its templates, and the passenger one shares CheckPassengerTemplate with
 * the level part.
 */
#include "airport/checks/StageChecks.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/buildings/CheckInController.h"
#include "airport/buildings/GateController.h"
#include "airport/buildings/ManualLiveTuneController.h"
#include "airport/buildings/WaitingBuildingController.h"
#include "airport/buildings/XRayAnimationBehaviour.h"
#include "airport/checks/CheckHelpers.h"
#include "airport/generation/PassengerGenerator.h"
#include "airport/regions/WalkableGridLayout.h"
#include "airport/stages/BuildingManager.h"
#include "airport/stages/LinePointHandler.h"
#include "airport/stages/PipelineManager.h"
#include "airport/stages/QueueManager.h"
#include "airport/stages/StandingArea.h"
#include "airport/stages/StandingAreaManager.h"
#include "airport/stages/WaitingArea.h"
#include "airport/stages/WaitingAreaManager.h"
#include "characters/buyzones/ActivationZoneBehaviour.h"
#include "characters/buyzones/BuildingContainer.h"
#include "characters/passengers/PassengerController.h"
#include "characters/tickets/BaggageCollectibleBehaviour.h"
#include "characters/tickets/CoffeeBoxCollectibleBehaviour.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "characters/tickets/HamburgerBoxCollectibleBehaviour.h"
#include "characters/tickets/StoreItemCollectibleBehaviour.h"
#include "characters/tickets/TicketCollectibleBehaviour.h"
#include "economy/records/BuildingInformation.h"
#include "economy/records/BuildingPrice.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/nav/NavGrid.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "foundation/pool/ObjectPoolManager.h"
#include "playerdata/records/RegionTag.h"
#include "ui/hud/BuildingUIElement.h"

namespace airport {

namespace {

using engine::ContentCheck;
using engine::GameObject;
using engine::Vector3;

// One bit per region tag. The path messages in CheckWalkability write this mask out as 17 and
// kVipMask as 21, so a change to the tags or to either mask must be carried into those texts.
constexpr std::uint32_t kNewGameMask =
    (1u << static_cast<int>(RegionTag::BaseGround)) | (1u << static_cast<int>(RegionTag::ManagerUnwalkable));
// Adds Unlockable1 to the new-game regions, so a VIP path may cross ground that the other
// passengers' paths may not.
constexpr std::uint32_t kVipMask = kNewGameMask | (1u << static_cast<int>(RegionTag::Unlockable1));

/// The building kind and staff role each building class must carry in its record.
struct ClassRecord {
  // Compared with the exact TypeName(), so a derived class that reports another name is not
  // matched.
  std::string_view type;
  BuildingType buildingType;
  EmployeeType employee;
};
// A building class missing from this table still has its id and order checked, but its kind and
// staff role are accepted as they are.
constexpr ClassRecord kClassRecords[] = {
    {CheckInController::kTypeName, BuildingType::CheckInBuilding, EmployeeType::CheckInEmployee},
    {SecurityController::kTypeName, BuildingType::SecurityBuilding, EmployeeType::SecurityEmployee},
    {GateController::kTypeName, BuildingType::LandingGateBuilding, EmployeeType::LandingGateEmployee},
    {WaitingBuildingController::kTypeName, BuildingType::WaitingAreaBuilding, EmployeeType::None},
};

/// Buildings that serve a queue of their own.
constexpr std::string_view kServingTypes[] = {
    CheckInController::kTypeName, SecurityController::kTypeName, GateController::kTypeName,
    "CashDeskController",         "KitchenController",           "ShelfController",
    "StoreCashDeskController",    "VendingMachineController",    "RagdollBusController"};

/// Opens by itself and has no buy zone.
constexpr std::string_view kStorageShelf = "StorageShelfController";

// Shared by the level's passenger template and the pooled ones, so both report under the same rule
// text.
constexpr const char* kPassengerRule = "a passenger template starts the live tuning and wears the passenger material";

/// The materials a renderer was given (the content's names, or the shared ones once made).
std::vector<std::string> MaterialsOf(const engine::Renderer& renderer) {
  // The names given by the content win; the shared materials are read only when there are none.
  if (!renderer.MaterialNames().empty()) return renderer.MaterialNames();
  std::vector<std::string> names;
  for (const auto& m : renderer.SharedMaterials()) names.push_back(m != nullptr ? m->Name() : std::string());
  // An empty slot becomes an empty name. It never equals the material asked for, because the
  // caller has already returned when that one is empty, so the slot is reported as a mismatch.
  return names;
}

/// `passenger` is the root of a passenger template (`what` names it); `material` the material its
/// level's generator tints.
void CheckPassengerTemplate(ContentCheck& check, const GameObject& passenger, const std::string& what,
                            const std::string& material) {
  // Only the first tuner found is tested. Its renderer has to sit on the very same object, since
  // one on a parent or child does not count.
  const auto* tune = passenger.GetComponentInChildren<ManualLiveTuneController>(true);
  if (tune == nullptr)
    check.Fail(passenger, kPassengerRule, what + " has no ManualLiveTuneController");
  else if (tune->GetGameObject().GetComponent<engine::Renderer>() == nullptr)
    check.Fail(passenger, kPassengerRule,
               what + ": the ManualLiveTuneController's object has no renderer to be seen by");
  // With no material name there is nothing to compare with, so only the tuner half of the rule
  // applies. CheckGeneratorPassenger reports the unset name itself.
  if (material.empty()) return;
  // The model is skinned; carried goods, trays and the like keep materials of their own.
  bool wears = false;
  // Each material slot is judged alone. With the generator's material "Body", a renderer using
  // "Body" and "Hat" sets wears and still gets one failure for "Hat".
  passenger.VisitTree(true, [&](const GameObject& go) {
    for (const engine::SkinnedMeshRenderer* r : go.GetComponents<engine::SkinnedMeshRenderer>())
      for (const std::string& name : MaterialsOf(*r)) {
        if (name == material) {
          wears = true;
        } else {
          check.Fail(*r, kPassengerRule,
                     what + ": its model renderer uses '" + name + "', not the generator's '" + material + "'");
        }
      }
    // Keeps the walk going after a failure, so that one run names all the wrong renderers.
    return true;
  });
  // This also catches a template without any skinned renderer, which the loop above passes over in
  // silence. If all slots are wrong, it comes on top of their own failures.
  if (!wears)
    check.Fail(passenger, kPassengerRule,
               what + ": no model renderer uses the generator's material '" + material + "'");
}

/// A point of the passengers' way, with what it is.
struct WayPoint {
  // Copied in world space when the point is gathered, so later moves of the object are not seen.
  Vector3 position;
  std::string what;
  // The object a failure is reported on. It is borrowed from the level, which must outlive the
  // checker.
  const GameObject* owner;
};

// Checks one level, once. The id sets and point lists only grow, so a second Run() on the same
// object would report the level's own ids as duplicates.
class StageChecker {
 public:
  StageChecker(ContentCheck& check, GameObject& root, bool vip, StageIdOwners& ids)
      : check_(check), root_(root), vip_(vip), ids_(ids) {}

  // CheckPipeline must come before CheckWalkability, because it fills stands_, queues_, seats_ and
  // ends_. In the other order those lists would be empty and no ordinary place would be tested for
  // a path.
  void Run() {
    CheckBuildings();
    CheckPiles();
    CheckPipeline();
    CheckWalkability();
    CheckGeneratorPassenger();
  }

 private:
  // ---- records and buy zones -------------------------------------------------------------------

  void CheckBuildings() {
    // Orders are collected over the whole level and judged after the loop, since a gap or
    // duplicate shows only when all buildings of a kind are known.
    std::map<BuildingType, std::vector<std::int32_t>> ordersByKind;
    for (BuildingControllerBase* building : root_.GetComponentsInChildren<BuildingControllerBase>(true)) {
      const GameObject& go = building->GetGameObject();
      const std::string type(building->TypeName());
      // The skip covers the record too, so a storage shelf's id enters neither buildingIds_ nor
      // ids_.
      if (type == kStorageShelf) continue;
      const auto* info = go.GetComponent<BuildingInformation>();
      const auto* container = go.GetComponent<BuildingContainer>();
      if (info == nullptr || container == nullptr) {
        check_.Fail(go, "a building carries its buy zone and record",
                    "BuildingContainer and BuildingInformation on the building's object");
        // The checks below dereference info, so a building without its record cannot go on.
        continue;
      }
      // The container was found on this object, so the component list has at least one entry and
      // front() exists.
      if (go.Components().front().get() != container)
        check_.Fail(go, "a building carries its buy zone and record",
                    "BuildingContainer must be the object's first component");
      if (const BuildingUIElement* label = go.GetComponent<BuildingUIElement>(); label == nullptr)
        check_.Fail(go, "a building carries its buy zone and record",
                    "no BuildingUIElement (the buy zone's label) on the building's object");
      else if (label->_text.Get() == nullptr || label->_fillImage.Get() == nullptr)
        check_.Fail(go, "a building carries its buy zone and record",
                    "its BuildingUIElement names no price text (_text) or no fill image (_fillImage)");
      CheckRecord(*building, type, *info);
      // A kind with a price rule is held to its orders, and its _cost is not looked at. The other
      // kinds, except None, need a positive cost of their own.
      if (RemotePriceRule(info->GetBuildingType())) {
        ordersByKind[info->GetBuildingType()].push_back(info->BuildingOrder());
      } else if (info->GetBuildingType() != BuildingType::None && info->Cost() <= 0) {
        check_.Fail(*info, "a building has a price", "a kind without a price formula needs _cost > 0");
      }
      CheckBuyZone(*building);
      if (std::find(std::begin(kServingTypes), std::end(kServingTypes), type) != std::end(kServingTypes))
        CheckQueue(*building);
      // The cast also accepts classes derived from the lane, unlike the comparison by type name
      // just above.
      if (auto* lane = dynamic_cast<SecurityController*>(building)) CheckLane(*lane);
      if (auto* desk = dynamic_cast<CheckInController*>(building); desk != nullptr && !desk->_baggageDropPoint)
        check_.Fail(go, "a check-in desk has its baggage drop point", "_baggageDropPoint is not set");
    }
    // After sorting, position i must hold i + 1, which finds gaps and duplicates alike. Orders 3,
    // 1, 1 sort to 1, 1, 3 and fail at i = 1, where 2 is expected.
    for (auto& [kind, orders] : ordersByKind) {
      std::sort(orders.begin(), orders.end());
      for (std::size_t i = 0; i < orders.size(); ++i)
        if (orders[i] != static_cast<std::int32_t>(i + 1)) {
          check_.Fail(root_, "a priced kind's orders are 1..n",
                      std::string(ToString(kind)) + " has orders that are not 1.." + std::to_string(orders.size()));
          // One failure per kind is enough, because after the first wrong order the later ones are
          // usually shifted as well.
          break;
        }
    }
  }

  // Runs once per building. It also enters the id in both id collections, so calling it twice for
  // one building would report a duplicate.
  void CheckRecord(const BuildingControllerBase& building, const std::string& type, const BuildingInformation& info) {
    const std::string& id = info.Id();
    if (id.empty()) {
      check_.Fail(info, "building ids are set and unique", "_id is empty");
    } else if (!buildingIds_.insert(id).second) {
      check_.Fail(info, "building ids are set and unique", "'" + id + "' is the id of another building of this level");
    } else if (auto [it, fresh] = ids_.buildings.emplace(id, check_.File()); !fresh && it->second != check_.File()) {
      check_.Fail(info, "building ids are set and unique", "'" + id + "' is also a building of " + it->second);
    }
    if (info.BuildingOrder() < 1)
      check_.Fail(info, "a building's record suits it", "_buildingOrder must be at least 1");
    if (info._deprecatedCost != 0) check_.Fail(info, "a building's record suits it", "_deprecatedCost must be 0");
    if (building.IsFreeBuilding()) check_.Fail(building, "no building is free", "_isFreeBuilding is set");
    for (const ClassRecord& r : kClassRecords) {
      // The type names in the table are all different, so at most one row applies to a building.
      if (r.type != type) continue;
      if (info.GetBuildingType() != r.buildingType)
        check_.Fail(info, "a building's record suits it",
                    type + " needs _buildingType " + std::string(ToString(r.buildingType)) + ", got " +
                        std::string(ToString(info.GetBuildingType())));
      if (info.NeededEmployeeType() != r.employee)
        check_.Fail(info, "a building's record suits it",
                    type + " needs _neededEmployeeType " + std::to_string(static_cast<int>(r.employee)) + ", got " +
                        std::to_string(static_cast<int>(info.NeededEmployeeType())));
    }
  }

  // The tests do not return early: each missing part gets its own failure, and zone and collider
  // are tested for null again wherever they are used.
  void CheckBuyZone(const BuildingControllerBase& building) {
    const GameObject& go = building.GetGameObject();
    const GameObject* zone = building._closedBuildingActivationZone.Get();
    if (zone == nullptr) {
      check_.Fail(go, "a building has its buy zone", "ClosedBuildingActivationZone is not set");
    } else if (!ActiveAtLoad(*zone)) {
      check_.Fail(*zone, "a building has its buy zone", "the buy zone must be active at load");
    }
    const engine::Collider* collider = building._activationCollider.Get();
    if (collider == nullptr) {
      check_.Fail(go, "a building has its buy zone", "_activationCollider is not set");
    } else if (!collider->IsTrigger()) {
      check_.Fail(*collider, "a building has its buy zone", "the buy zone's collider must be a trigger");
    }
    if (zone != nullptr) {
      // The container's own reference comes first, and the component on the zone object is the
      // fallback. The rule fails only when neither gives a countdown.
      const auto* container = go.GetComponent<BuildingContainer>();
      const ActivationZoneBehaviour* countdown = container != nullptr && container->_closedActivationZoneBehaviour
                                                     ? container->_closedActivationZoneBehaviour.Get()
                                                     : zone->GetComponent<ActivationZoneBehaviour>();
      if (countdown == nullptr)
        check_.Fail(go, "a building has its buy zone",
                    "BuildingContainer._closedActivationZoneBehaviour is not set and the buy zone has no "
                    "ActivationZoneBehaviour");
    }
    if (!building._activationCanvas) check_.Fail(go, "a building has its buy zone", "_activationCanvas is not set");
    if (!building._activatedBuilding) check_.Fail(go, "a building has its buy zone", "_activatedBuilding is not set");
    if (const ActivationZoneBehaviour* buyZone =
            zone != nullptr ? zone->GetComponent<ActivationZoneBehaviour>() : nullptr)
      CheckOpeningEffect(*buyZone);
  }

  // The effect made where the building pops open is a copy nothing removes: it ends by itself.
  void CheckOpeningEffect(const ActivationZoneBehaviour& zone) {
    constexpr const char* kRule = "a buy zone's opening effect ends by itself";
    const GameObject* effect = zone._activationParticle.Get();
    // The effect is optional. Its spawn point and particle settings matter only when one is set.
    if (effect == nullptr) return;
    if (zone._particleSpawnPoint.Get() == nullptr) check_.Fail(zone, kRule, "_particleSpawnPoint is not set");
    const auto* particle = effect->GetComponent<engine::ParticleSystem>();
    // All the conditions are needed: a looping system would never reach its end, and one with
    // another stop action would end but leave its object behind.
    if (particle == nullptr || particle->Loop() || particle->StopAction() != engine::ParticleStopAction::Destroy)
      check_.Fail(
          zone, kRule,
          "_activationParticle must carry a ParticleSystem that does not loop and destroys itself (_stopAction 2)");
  }

  // With baggage carrying on, a closed gate shows its locked-baggage meshes and an open one its pallets.
  void CheckGateBaggage(const GateController& gate) {
    // Reached through CheckStagePlaces, so it covers the gates that sit below a stage manager.
    constexpr const char* kRule = "a gate shows its baggage pallets and locked-baggage meshes";
    const GameObject& go = gate.GetGameObject();
    if (gate._baggagePalets.empty()) check_.Fail(gate, kRule, "_baggagePalets is empty");
    // An unset pallet and one outside the gate share a failure. Visibility is tested only on a
    // pallet that is placed properly.
    for (const auto& pallet : gate._baggagePalets) {
      if (pallet.Get() == nullptr || !IsBelow(*pallet.Get(), go))
        check_.Fail(gate, kRule, "every pallet of _baggagePalets must be set below the gate");
      else if (pallet.Get()->ActiveSelf())
        check_.Fail(*pallet.Get(), kRule, "a baggage pallet must be hidden at load");
    }
    if (gate._unclockableMeshs.empty()) check_.Fail(gate, kRule, "_unclockableMeshs is empty");
    for (const auto& mesh : gate._unclockableMeshs)
      if (mesh.Get() == nullptr || !IsBelow(mesh.Get()->GetGameObject(), go))
        check_.Fail(gate, kRule, "every mesh of _unclockableMeshs must be set below the gate");
    // The door may be left unset. Unlike the pallets and meshes, it needs to lie only somewhere in
    // the level, not below the gate.
    if (const GameObject* door = gate._invisibleDoor.Get(); door != nullptr && !IsBelow(*door, root_))
      check_.Fail(gate, kRule, "_invisibleDoor must lie in the level");
  }

  // Works on the first QueueManager found below the building, which is also the one
  // CheckStagePlaces takes its slots from.
  void CheckQueue(const BuildingControllerBase& building) {
    const GameObject& go = building.GetGameObject();
    QueueManager* queue = go.GetComponentInChildren<QueueManager>(true);
    // The search can return a queue on the building's own object, so that case is refused
    // explicitly: the queue has to be a child.
    if (queue == nullptr || &queue->GetGameObject() == &go) {
      check_.Fail(go, "a serving building has its queue", "no QueueManager child");
      return;
    }
    const GameObject& q = queue->GetGameObject();
    if (!ActiveAtLoad(q)) check_.Fail(q, "a serving building has its queue", "the queue must be active at load");
    // CheckStagePlaces still tests one slot for a smaller capacity, so this failure does not hide
    // a badly placed queue.
    if (queue->Capacity < 1) check_.Fail(q, "a serving building has its queue", "Capacity must be at least 1");
    if (q.GetComponent<LinePointHandler>() == nullptr || q.GetComponent<engine::LineRenderer>() == nullptr)
      check_.Fail(q, "a serving building has its queue", "LinePointHandler and LineRenderer on the queue");
  }

  void CheckLane(const SecurityController& lane) {
    const GameObject& go = lane.GetGameObject();
    if (!lane._baggageStartPoint || !lane._baggageEndPoint)
      check_.Fail(go, "a security lane has its belt and scanner",
                  "_baggageStartPoint and _baggageEndPoint must be set");
    // The lane's baggage pile is a different one from the pile given by
    // GetCollectibleBulkBehaviour(), which CheckPiles requires to hold tickets.
    const CollectibleBulkBehaviour* baggage = lane._baggageBulk.Get();
    if (baggage == nullptr) {
      check_.Fail(go, "a security lane has its belt and scanner", "_baggageBulk is not set");
    } else if (baggage->GetCollectibleType() != CollectibleType::Baggage) {
      check_.Fail(*baggage, "a pile holds what its owner drops", "a lane's _baggageBulk holds Baggage (1)");
    }
    if (go.GetComponentInChildren<XRayAnimationBehaviour>(true) == nullptr)
      check_.Fail(go, "a security lane has its belt and scanner", "no XRayAnimationBehaviour child");
  }

  // ---- piles -----------------------------------------------------------------------------------

  void CheckPiles() {
    // Covers all piles in the level, whoever owns them. Pile ids have their own set and their own
    // shared map, so a pile and a building may carry the same id.
    for (const CollectibleBulkBehaviour* pile : root_.GetComponentsInChildren<CollectibleBulkBehaviour>(true)) {
      const std::string& id = pile->_id;
      if (id.empty()) {
        check_.Fail(*pile, "pile ids are set and unique", "_id is empty");
      } else if (!pileIds_.insert(id).second) {
        check_.Fail(*pile, "pile ids are set and unique", "'" + id + "' is the id of another pile of this level");
      } else if (auto [it, fresh] = ids_.piles.emplace(id, check_.File()); !fresh && it->second != check_.File()) {
        check_.Fail(*pile, "pile ids are set and unique", "'" + id + "' is also a pile of " + it->second);
      }
      // One base point that is set is enough; unset entries beside it are accepted.
      const bool hasBase = std::any_of(pile->_collectibleBasePoints.begin(), pile->_collectibleBasePoints.end(),
                                       [](const auto& h) { return static_cast<bool>(h); });
      if (!hasBase) check_.Fail(*pile, "a pile has room", "no base point in _collectibleBasePoints");
      if (pile->MaxCollectibleCount() < 1)
        check_.Fail(*pile, "a pile has room", "_maxCollectibleCount must be at least 1");
    }
    // A building without a pile passes. Storage shelves are included here, although CheckBuildings
    // skips them.
    for (const BuildingControllerBase* building : root_.GetComponentsInChildren<BuildingControllerBase>(true))
      if (const CollectibleBulkBehaviour* pile = building->GetCollectibleBulkBehaviour();
          pile != nullptr && pile->GetCollectibleType() != CollectibleType::Ticket)
        check_.Fail(*pile, "a pile holds what its owner drops", "a building's pile holds Ticket (0)");
  }

  // ---- the pipeline and its places ---------------------------------------------------------------

  void CheckPipeline() {
    // Besides its own rules, this fills stages_ and the point lists. Without a pipeline they stay
    // empty, and the path tests then cover only the generator's points and the VIP stands.
    const PipelineManager* pipeline = root_.GetComponentInChildren<PipelineManager>(true);
    if (pipeline == nullptr) {
      check_.Fail(root_, "the stages sit under the pipeline", "no PipelineManager");
      return;
    }
    const GameObject& p = pipeline->GetGameObject();
    // Holds the active managers in hierarchy order, which the ordering rule below relies on. An
    // inactive manager neither counts as a stage nor stands in the way of one.
    std::vector<BuildingManager*> managers;
    for (BuildingManager* m : p.GetComponentsInChildren<BuildingManager>(true))
      if (ActiveAtLoad(m->GetGameObject())) managers.push_back(m);
    // The position in this array is also the StageType value and the index into stages_, stands_
    // and queues_, so the entries must keep the order of that enum.
    const std::string_view stageTypes[] = {CheckInManager::kTypeName, SecurityManager::kTypeName,
                                           GateManager::kTypeName};
    for (int s = 0; s < 3; ++s) {
      std::vector<BuildingManager*> found;
      for (BuildingManager* m : managers)
        if (m->TypeName() == stageTypes[s]) found.push_back(m);
      // With none or several there is no telling which manager is the stage. stages_[s] stays null
      // and no places are gathered, so the path tests skip this stage.
      if (found.size() != 1) {
        check_.Fail(p, "one manager per stage under the pipeline",
                    std::string(stageTypes[s]) + " appears " + std::to_string(found.size()) + " times active");
        continue;
      }
      BuildingManager& m = *found.front();
      stages_[s] = &m;
      if (m.GetStageType() != static_cast<StageType>(s))
        check_.Fail(m, "one manager per stage under the pipeline", "_stageType must be " + std::to_string(s));
      // Before every other manager in hierarchy order.
      for (std::size_t i = 0; i < managers.size() && managers[i] != &m; ++i)
        if (std::find(std::begin(stageTypes), std::end(stageTypes), managers[i]->TypeName()) == std::end(stageTypes)) {
          // Only managers of no stage count as being in the way. Security may follow check-in, but
          // a manager of another type ahead of it fails, and the first such one is named.
          check_.Fail(m, "one manager per stage under the pipeline",
                      "comes after " + std::string(managers[i]->TypeName()));
          break;
        }
      CheckStagePlaces(m, s);
    }
    for (BuildingManager* m : managers)
      if (std::find(std::begin(stageTypes), std::end(stageTypes), m->TypeName()) == std::end(stageTypes) &&
          m->GetStageType() != StageType::None)
        check_.Fail(*m, "one manager per stage under the pipeline", "a manager of no stage keeps _stageType None (3)");
    // stages_[0] is null when the check-in manager was missing or doubled, which has been reported
    // above.
    if (stages_[0] != nullptr)
      for (const BuildingControllerBase* b :
           stages_[0]->GetGameObject().GetComponentsInChildren<BuildingControllerBase>(true))
        if (dynamic_cast<const CheckInController*>(b) == nullptr)
          check_.Fail(*b, "the check-in stage holds only desks",
                      std::string(b->TypeName()) + " below the CheckInManager");
    // Compared with each active manager, so a building nested below two of them is reported for
    // both. One that shares a manager's own object is not reported.
    for (const WaitingBuildingController* w : root_.GetComponentsInChildren<WaitingBuildingController>(true))
      for (const BuildingManager* m : managers)
        if (&w->GetGameObject() != &m->GetGameObject() && IsBelow(w->GetGameObject(), m->GetGameObject()))
          check_.Fail(*w, "waiting buildings stay out of the stages", "below " + std::string(m->TypeName()));
    // A waiting-seat manager looks for its seats and their building below it when it is made.
    for (const WaitingAreaManager* waiting : root_.GetComponentsInChildren<WaitingAreaManager>(true)) {
      const GameObject& go = waiting->GetGameObject();
      if (go.GetComponentInChildren<WaitingArea>(true) == nullptr)
        check_.Fail(*waiting, "a waiting area manager has its seats", "no WaitingArea on it or below it");
      else if (go.GetComponentInChildren<BuildingControllerBase>(true) == nullptr)
        check_.Fail(*waiting, "a waiting area manager has its seats", "no building of its seats on it or below it");
    }
    for (const WaitingArea* area : root_.GetComponentsInChildren<WaitingArea>(true)) {
      // The search starts at the parent, so a WaitingBuildingController on the area's own object
      // does not count. An area without a parent ends up with no building and fails.
      const GameObject* parent =
          area->GetTransform().Parent() != nullptr ? &area->GetTransform().Parent()->GetGameObject() : nullptr;
      const auto* building =
          parent != nullptr ? parent->GetComponentInParent<WaitingBuildingController>(true) : nullptr;
      // The manager is looked for from the building upwards, not from the area, so one placed
      // between the seats and their building does not satisfy the rule.
      if (building == nullptr || building->GetGameObject().GetComponentInParent<WaitingAreaManager>(true) == nullptr)
        check_.Fail(*area, "seats belong to a waiting building",
                    "a WaitingArea sits under a WaitingBuildingController under a WaitingAreaManager");
    }
  }

  // Checks the places of stage s and at the same time records their positions for
  // CheckWalkability, so a place skipped here is not tested for a path either.
  void CheckStagePlaces(const BuildingManager& m, int s) {
    const WaitingAreaManager* waiting = m.GetWaitingAreaManager();
    if (waiting == nullptr) check_.Fail(m, "a stage has its places", "_waitingAreaManager is not set");
    const StandingAreaManager* standing = m.GetStandingAreaManager();
    // Without a reference on the manager, the first standing manager below it is used, and the
    // missing reference is no failure.
    if (standing == nullptr) standing = m.GetGameObject().GetComponentInChildren<StandingAreaManager>(true);
    std::size_t areas = 0;
    if (standing != nullptr)
      for (const StandingArea* area : standing->GetGameObject().GetComponentsInChildren<StandingArea>(true)) {
        if (!ActiveAtLoad(area->GetGameObject())) continue;
        // An area without stands is counted too, because it gets its own failure on the next line.
        // The failure after the loop therefore means that no area is active at load.
        ++areas;
        if (area->Stands().empty()) check_.Fail(*area, "a stage has its places", "a standing area without stands");
        for (const auto& stand : area->Stands())
          if (stand) stands_[s].push_back({stand->GetTransform().Position(), "a stand", &stand->GetGameObject()});
      }
    if (areas == 0) check_.Fail(m, "every stage has a place to stand", "no standing area active at load with a stand");
    // Seats of all stages go into one list, and here, unlike for standing areas, it makes no
    // difference whether the area is active at load.
    if (waiting != nullptr)
      for (const WaitingArea* area : waiting->GetGameObject().GetComponentsInChildren<WaitingArea>(true))
        for (const auto& seat : area->Stands())
          if (seat) seats_.push_back({seat->GetTransform().Position(), "a seat", &seat->GetGameObject()});
    for (const BuildingControllerBase* b : m.GetGameObject().GetComponentsInChildren<BuildingControllerBase>(true)) {
      // Slot i lies i units behind the queue on its local z axis, and TransformPoint turns that
      // into a world position. A capacity of 3 gives local z of 0, -1 and -2; a capacity of 0
      // still gives slot 0.
      if (const QueueManager* queue = b->GetGameObject().GetComponentInChildren<QueueManager>(true))
        for (int i = 0; i < std::max(queue->Capacity, 1); ++i)
          queues_[s].push_back({queue->GetTransform().TransformPoint(Vector3{0, 0, -static_cast<float>(i)}),
                                "queue slot " + std::to_string(i), &queue->GetGameObject()});
      if (const auto* gate = dynamic_cast<const GateController*>(b)) {
        CheckGateBaggage(*gate);
        // The end point is kept for the path test, which asks only that passengers can get to it.
        if (const GameObject* end = gate->_endPoint.Get()) {
          ends_.push_back({end->GetTransform().Position(), "the end point", end});
        } else {
          check_.Fail(*gate, "a gate has its end point", "_endPoint is not set");
        }
      }
    }
  }

  // ---- the generator's passengers ----------------------------------------------------------------

  void CheckGeneratorPassenger() {
    const auto* generator = root_.GetComponentInChildren<PassengerGenerator>(true);
    if (generator == nullptr) return;  // the level's own rules name what is missing
    // Does not return: with an empty name the template check still looks at the tuner and leaves
    // out the material part.
    if (generator->_passengerMaterial.empty()) check_.Fail(*generator, kPassengerRule, "_passengerMaterial is not set");
    if (const GameObject* passenger = generator->PassengerPrefab())
      CheckPassengerTemplate(check_, *passenger, "the passenger template", generator->_passengerMaterial);
  }

  // ---- walkability -------------------------------------------------------------------------------

  void CheckWalkability() {
    auto* nav = root_.GetComponentInChildren<engine::NavGrid>(true);
    const auto* generator = root_.GetComponentInChildren<PassengerGenerator>(true);
    if (nav == nullptr || generator == nullptr) return;  // the level's own rules name what is missing
    // The layout must be applied before the graph is used, so that the node and path tests see its
    // result.
    if (auto* layout = nav->GetGameObject().GetComponent<WalkableGridLayout>()) layout->Apply();
    const engine::GridGraph& graph = nav->Graph();
    // Gives the node under a point, or kNone after reporting the point on its owner. Lying outside
    // the grid and lying on a node closed to the mask count as the same failure.
    auto nodeAt = [&](const WayPoint& p, std::uint32_t mask) {
      const int node = graph.NodeContaining(p.position);
      if (node == engine::GridGraph::kNone || !graph.Passable(node, mask)) {
        check_.Fail(*p.owner, "points lie on walkable nodes",
                    p.what + " at " + PointAt(p.position) + " is not on a walkable node");
        return engine::GridGraph::kNone;
      }
      return node;
    };
    // These points are built even when a reference is unset, but nodeAt sees them only if it is
    // set.
    const WayPoint spawnPoint{generator->GenerationPoint(), "the passenger generation point",
                              &generator->GetGameObject()};
    const WayPoint returnPoint{generator->ReturnPoint(), "the return point", &generator->GetGameObject()};
    // kNone stands both for an unset reference and for a point off the walkable ground. Either way
    // the path tests from this point are left out, so one bad spawn does not fail each place in
    // the level.
    const int spawn = generator->_generationPoint ? nodeAt(spawnPoint, kNewGameMask) : engine::GridGraph::kNone;
    const int back = generator->_returnPoint ? nodeAt(returnPoint, kNewGameMask) : engine::GridGraph::kNone;
    if (!generator->_generationPoint || !generator->_returnPoint)
      check_.Fail(*generator, "passengers have a way in and out", "_generationPoint and _returnPoint must be set");
    // Same order as the stage index s used by stands_ and queues_.
    const char* stageNames[] = {"check-in", "security", "gate"};
    // Tests one place in up to three steps: it lies on a walkable node, the generation point leads
    // to it and, when returns is set, it leads to the return point. A place that fails the first
    // step gets no path failures.
    auto reach = [&](const WayPoint& p, const std::string& stage, bool returns) {
      const int node = nodeAt(p, kNewGameMask);
      if (node == engine::GridGraph::kNone) return;
      if (spawn != engine::GridGraph::kNone && !graph.Connected(spawn, node, kNewGameMask))
        check_.Fail(
            *p.owner, "passengers reach every place",
            "no path with mask 17 from the generation point to " + stage + p.what + " at " + PointAt(p.position));
      if (returns && back != engine::GridGraph::kNone && !graph.Connected(node, back, kNewGameMask))
        check_.Fail(
            *p.owner, "passengers reach every place",
            "no path with mask 17 from " + stage + p.what + " at " + PointAt(p.position) + " to the return point");
    };
    for (int s = 0; s < 3; ++s) {
      // Goes in front of the point's own text, so slot 2 of the security queue reads "the security
      // stage's queue slot 2".
      const std::string stage = std::string("the ") + stageNames[s] + " stage's ";
      for (const WayPoint& p : stands_[s]) reach(p, stage, true);
      // Queue slots and gate end points need only a way in; stands and seats also need a way to
      // the return point.
      for (const WayPoint& p : queues_[s]) reach(p, stage, false);
    }
    for (const WayPoint& p : seats_) reach(p, "", true);
    for (const WayPoint& p : ends_) reach(p, "a gate's ", false);
    if (!vip_) return;
    // The VIP stage is recognised by its exact object name together with a StandingAreaManager on
    // it or below it. The walk goes on only while nothing has been found, and a level without a
    // match skips the VIP tests with no failure.
    const GameObject* vipStage = nullptr;
    root_.VisitTree(true, [&](const GameObject& go) {
      if (go.Name() == "VIP" && go.GetComponentInChildren<StandingAreaManager>(true) != nullptr) vipStage = &go;
      return vipStage == nullptr;
    });
    if (vipStage == nullptr) return;
    const WayPoint vipPoint{generator->VipGenerationPoint(), "the VIP generation point", &generator->GetGameObject()};
    // Uses the wider mask for the node as well as for the paths, since the VIP places may lie on
    // Unlockable1 ground that kNewGameMask leaves out.
    const int vipSpawn = nodeAt(vipPoint, kVipMask);
    for (const StandingArea* area : vipStage->GetComponentsInChildren<StandingArea>(true)) {
      if (!ActiveAtLoad(area->GetGameObject())) continue;
      for (const auto& stand : area->Stands()) {
        if (!stand) continue;
        const WayPoint p{stand->GetTransform().Position(), "a VIP stand", &stand->GetGameObject()};
        const int node = nodeAt(p, kVipMask);
        // Both ends must be valid nodes before a path is asked for; a bad one has already been
        // reported by nodeAt. Only the way in is tested, with no path back.
        if (node != engine::GridGraph::kNone && vipSpawn != engine::GridGraph::kNone &&
            !graph.Connected(vipSpawn, node, kVipMask))
          check_.Fail(*p.owner, "passengers reach every place",
                      "no path with mask 21 from the VIP generation point to a VIP stand");
      }
    }
  }

  ContentCheck& check_;
  GameObject& root_;
  bool vip_;
  // Belongs to the caller and outlives this checker. It is what carries ids from one file to the
  // next.
  StageIdOwners& ids_;
  // Ids seen in this level only, as is pileIds_.
  std::set<std::string> buildingIds_;
  std::set<std::string> pileIds_;
  // Indexed by stage. An entry stays null unless exactly one active manager of that type was
  // found.
  const BuildingManager* stages_[3] = {nullptr, nullptr, nullptr};
  // Like queues_, filled by CheckStagePlaces under the stage's index, while seats_ and ends_ hold
  // those of all stages together.
  std::vector<WayPoint> stands_[3];
  std::vector<WayPoint> queues_[3];
  std::vector<WayPoint> seats_;
  std::vector<WayPoint> ends_;
};

}  // namespace

void CheckStageContent(ContentCheck& check, GameObject& root, bool vip, StageIdOwners& ids) {
  // A new checker for each call starts with empty sets, while ids keeps what earlier calls
  // recorded.
  StageChecker(check, root, vip, ids).Run();
}

void CheckPooledParticles(ContentCheck& check) {
  const ObjectPoolManager* pool = nullptr;
  check.ForEachObject([&](GameObject& go) {
    // Overwritten at each object, so the walk has to end at the first hit; going on would replace
    // the pool with null at the next object that has none.
    pool = go.GetComponent<ObjectPoolManager>();
    return pool == nullptr;
  });
  if (pool == nullptr) return;
  for (const ObjectPoolItem& item : pool->Items()) {
    // Other kinds of pool item are ignored, as is one without a template.
    if (item.ObjectName() != ObjectName::PassengerPoofParticle || item.ObjectToPool() == nullptr) continue;
    const auto* particle = item.ObjectToPool()->GetComponent<engine::ParticleSystem>();
    // The stop action differs from that of a buy zone's opening effect: a pooled object is used
    // again, so it must switch itself off, while the opening effect is a single copy and must
    // destroy itself.
    if (particle == nullptr || !particle->PlayOnAwake() || particle->Loop() ||
        particle->StopAction() != engine::ParticleStopAction::Disable)
      check.Fail(*pool, "a pooled poof frees itself when it ends",
                 "pool item 1's template must carry a ParticleSystem that plays when spawned, does not loop and "
                 "deactivates itself (_stopAction 1)");
  }
}

// Compares pool templates with a fixed table of piece kinds. Content without a pool passes.
void CheckPooledPieces(ContentCheck& check) {
  const ObjectPoolManager* pool = nullptr;
  check.ForEachObject([&](GameObject& go) {
    pool = go.GetComponent<ObjectPoolManager>();
    return pool == nullptr;
  });
  if (pool == nullptr) return;
  constexpr const char* kRule = "a pooled piece carries its collectible";
  // A pile or a carried stack takes each piece by its collectible; without one it shows nothing.
  struct Piece {
    ObjectName kind;
    // Used only in the failure text. The test itself is carries, so the two must be changed
    // together.
    const char* component;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    // That lets the table be constexpr.
    bool (*carries)(const GameObject&);
  };
  static constexpr Piece kPieces[] = {
      {ObjectName::TicketWithData, "TicketCollectibleBehaviour",
       [](const GameObject& go) { return go.GetComponent<TicketCollectibleBehaviour>() != nullptr; }},
      {ObjectName::BaggageForStack, "BaggageCollectibleBehaviour with _offsets",
       [](const GameObject& go) {
         // Baggage for the stack needs offsets besides its component; the VIP baggage entry below
         // asks for the component alone.
         const auto* bag = go.GetComponent<BaggageCollectibleBehaviour>();
         return bag != nullptr && !bag->_offsets.empty();
       }},
      {ObjectName::HamburgerBoxForStack, "HamburgerBoxCollectibleBehaviour",
       [](const GameObject& go) { return go.GetComponent<HamburgerBoxCollectibleBehaviour>() != nullptr; }},
      {ObjectName::CoffeeBoxForStack, "CoffeeBoxCollectibleBehaviour",
       [](const GameObject& go) { return go.GetComponent<CoffeeBoxCollectibleBehaviour>() != nullptr; }},
      {ObjectName::HamburgerBoxForInventory, "HamburgerBoxCollectibleBehaviour",
       [](const GameObject& go) { return go.GetComponent<HamburgerBoxCollectibleBehaviour>() != nullptr; }},
      {ObjectName::CoffeeBoxForInventory, "CoffeeBoxCollectibleBehaviour",
       [](const GameObject& go) { return go.GetComponent<CoffeeBoxCollectibleBehaviour>() != nullptr; }},
      {ObjectName::StoreItemForStack, "StoreItemCollectibleBehaviour",
       [](const GameObject& go) { return go.GetComponent<StoreItemCollectibleBehaviour>() != nullptr; }},
      {ObjectName::VIPBaggageForStack, "BaggageCollectibleBehaviour",
       [](const GameObject& go) { return go.GetComponent<BaggageCollectibleBehaviour>() != nullptr; }},
  };
  for (const ObjectPoolItem& item : pool->Items()) {
    const GameObject* piece = item.ObjectToPool();
    if (piece == nullptr) continue;  // the pool's own rules name a missing template
    // A kind that is not in the table passes unchecked. Each kind is listed once, so an item gets
    // at most one failure here.
    for (const Piece& p : kPieces)
      if (p.kind == item.ObjectName() && !p.carries(*piece))
        check.Fail(*pool, kRule,
                   "pool item " + std::to_string(static_cast<int>(p.kind)) + "'s template carries no " + p.component);
  }
}

// Applies the passenger template rules to the pool's copies, using the material of the generator
// in the same content.
void CheckPooledPassengers(ContentCheck& check) {
  const PassengerGenerator* generator = nullptr;
  const ObjectPoolManager* pool = nullptr;
  check.ForEachObject([&](GameObject& go) {
    // The null tests keep the first generator and the first pool found. They may sit on different
    // objects, so the walk goes on until it has both.
    if (generator == nullptr) generator = go.GetComponent<PassengerGenerator>();
    if (pool == nullptr) pool = go.GetComponent<ObjectPoolManager>();
    return generator == nullptr || pool == nullptr;
  });
  if (pool == nullptr) return;
  // Without a generator the name is empty, and CheckPassengerTemplate then leaves out the material
  // part.
  const std::string material = generator != nullptr ? generator->_passengerMaterial : std::string();
  for (const ObjectPoolItem& item : pool->Items()) {
    const ObjectName kind = item.ObjectName();
    if (kind != ObjectName::NormalPassenger && kind != ObjectName::VIPPassenger &&
        kind != ObjectName::VIPHabibiPassenger)
      continue;
    const GameObject* passenger = item.ObjectToPool();
    if (passenger == nullptr) continue;  // the pool's own rules name a missing template
    const std::string what = "pool item " + std::to_string(static_cast<int>(kind)) + "'s template";
    // Looked up on the template's root only; a controller on a child does not count.
    const auto* controller = passenger->GetComponent<PassengerController>();
    // Derived from the pool kind: a normal passenger must have the flag off, and both VIP kinds
    // must have it on.
    const bool vip = kind != ObjectName::NormalPassenger;
    if (controller == nullptr)
      check.Fail(*pool, kPassengerRule, what + " has no PassengerController on its root");
    else if (controller->IsVIP() != vip)
      check.Fail(*pool, kPassengerRule, what + " must have _isVIP " + (vip ? "true" : "false"));
    // Runs even when the controller is missing or has the wrong flag, so one pass reports all the
    // problems of a template.
    CheckPassengerTemplate(check, *passenger, what, material);
  }
}

}  // namespace airport
