/*
 * Tests level content against the walkable grid: whether staff can walk from where they start to
 * where they work, and whether upgrade zones are well placed. CheckAirsideContent finds the grid
 * and runs one AirsideChecker, whose four checks do not depend on each other and share the problem
 * collector, the level root and the graph. The three walking checks pick pairs of positions and
 * pass them through Reach to CheckStaffWay, while the upgrade-room check reports its own failures.
 * Searches below the root include inactive objects, so switched-off content is checked too.
 */
#include "airport/checks/AirsideChecks.h"

#include <cstdint>
#include <optional>
#include <string>

#include "airport/buildings/GateController.h"
#include "airport/checks/CheckHelpers.h"
#include "airport/stages/BuildingManager.h"
#include "characters/staff/manager/EmployeeManagerController.h"
#include "characters/staff/manager/EmployeeManagerStationBehaviour.h"
#include "economy/hiring/EmployeeManager.h"
#include "economy/pilots/PilotManager.h"
#include "economy/records/BuildingInformation.h"
#include "economy/upgradezones/UpgradeBuilding.h"
#include "engine/nav/NavGrid.h"
#include "engine/physics/Collider.h"
#include "minigames/vip/ShuttleController.h"
#include "playerdata/records/RegionTag.h"

namespace airport {

namespace {

using engine::ContentCheck;
using engine::GameObject;
using engine::GridGraph;
using engine::Vector3;

// Takes the tag 4 bit out of the staff mask: 31 - 16 = 15, the number given as text in the manager
// rule.
constexpr std::uint32_t kManagerMask = kStaffRegionMask & ~RegionBit(RegionTag::ManagerUnwalkable);

class AirsideChecker {
 public:
  AirsideChecker(ContentCheck& check, GameObject& root, const GridGraph& graph)
      : check_(check), root_(root), graph_(graph) {}

  void Run() {
    CheckPilots();
    CheckDrivers();
    CheckManagers();
    CheckUpgradeRooms();
  }

 private:
  void CheckPilots() {
    for (const PilotManager* pilots : root_.GetComponentsInChildren<PilotManager>(true)) {
      const GameObject* spawn = pilots->_pilotSpawnPoint.Get();
      if (spawn == nullptr) continue;  // the staff rules name it
      const Vector3 from = spawn->GetTransform().Position();
      // Tests every gate from this spawn point, so with 2 spawn points and 3 gates there are up to
      // 6 walks. A gate without a door zone is passed over.
      for (const GateController* gate : root_.GetComponentsInChildren<GateController>(true))
        if (const GameObject* door = gate->PilotDoorActivationZone())
          Reach(*door, from, "the pilot spawn point", door->GetTransform().Position(), "the pilot door",
                kStaffRegionMask, "pilots reach every pilot door", "31");
    }
  }

  void CheckDrivers() {
    const EmployeeManager* employees = root_.GetComponentInChildren<EmployeeManager>(true);
    if (employees == nullptr) return;
    const std::optional<Vector3> from = employees->SpawnPointOf(EmployeeType::ShuttleDriverEmployee);
    if (!from) return;  // the staff rules name a missing spawn point
    for (const ShuttleController* stop : root_.GetComponentsInChildren<ShuttleController>(true)) {
      // A stop gets up to three tests from the same start: its own position, then the door zone
      // and the drive-start zone where it has them.
      Reach(stop->GetGameObject(), *from, "the drivers' spawn point", stop->GetTransform().Position(),
            "the shuttle stop", kStaffRegionMask, "drivers reach every shuttle stop", "31");
      // Where a driver serves the stop: the door zone while VIPs board, the drive-start zone after.
      if (const engine::Collider* door = stop->InteractionZone())
        Reach(door->GetGameObject(), *from, "the drivers' spawn point", door->GetTransform().Position(),
              "the door zone", kStaffRegionMask, "drivers reach every shuttle stop", "31");
      if (const GameObject* driveStart = stop->ShuttleEntranceActivationZone())
        Reach(*driveStart, *from, "the drivers' spawn point", driveStart->GetTransform().Position(),
              "the drive-start zone", kStaffRegionMask, "drivers reach every shuttle stop", "31");
    }
  }

  /// A station's manager wakes the stages' staff: it walks to their work spots and never onto tag 4.
  void CheckManagers() {
    for (const EmployeeManagerStationBehaviour* station :
         root_.GetComponentsInChildren<EmployeeManagerStationBehaviour>(true)) {
      const EmployeeManagerController* manager = station->StationManager();
      if (manager == nullptr) continue;  // the station rules name it
      const Vector3 from = manager->GetTransform().Position();
      // Pairs each station's manager with the buildings of every stage that has a type, since one
      // manager may have to walk to any of them.
      for (const BuildingManager* stage : root_.GetComponentsInChildren<BuildingManager>(true)) {
        if (stage->GetStageType() == StageType::None) continue;
        for (const BuildingControllerBase* building :
             stage->GetGameObject().GetComponentsInChildren<BuildingControllerBase>(true)) {
          const auto* info = building->GetGameObject().GetComponent<BuildingInformation>();
          const GameObject* spot = building->OpenedBuildingActivationZone();
          // Only a building with a record, a work spot and a needed role is tested; the others
          // give no staff to walk to and are no failure.
          if (info == nullptr || spot == nullptr || info->NeededEmployeeType() == EmployeeType::None) continue;
          Reach(*spot, from, "the station's manager", spot->GetTransform().Position(), "the work spot", kManagerMask,
                "station managers reach the stages' staff", "15");
        }
      }
    }
  }

  // The room test and the overlap test are separate, so one zone can give several problem lines:
  // one for its node and one for each buy zone it touches.
  void CheckUpgradeRooms() {
    for (const UpgradeBuilding* zone : root_.GetComponentsInChildren<UpgradeBuilding>(true)) {
      const engine::Collider* trigger = zone->_collider.Get();
      if (trigger == nullptr) continue;  // the staff rules name it
      const Vector3 p = trigger->GetTransform().Position();
      const int node = graph_.NodeContaining(p);
      // The kNone test comes first because a point off the grid has no node whose tag could be
      // read; such a zone fails just like one on a node with another tag.
      if (node == GridGraph::kNone || graph_.Tag(node) != static_cast<int>(RegionTag::UpgradeZone))
        check_.Fail(*zone, "staff upgrade zones stand in upgrade rooms",
                    "its zone at " + PointAt(p) + " is not on an upgrade-room node (tag 1)");
      // A player standing there would buy the building too.
      for (const BuildingControllerBase* building : root_.GetComponentsInChildren<BuildingControllerBase>(true))
        if (const engine::Collider* buyZone = building->_activationCollider.Get();
            buyZone != nullptr && trigger->GetBounds().Intersects(buyZone->GetBounds()))
          check_.Fail(*zone, "a staff upgrade zone is clear of buy zones",
                      "its zone overlaps the buy zone of '" + building->GetGameObject().Name() + "'");
    }
  }

  // Packs one walk for CheckStaffWay. The walk is tested with mask, while maskText is only its
  // written form, so a caller that changes one has to change the other.
  void Reach(const GameObject& owner, Vector3 from, const std::string& fromWhat, Vector3 to, const std::string& toWhat,
             std::uint32_t mask, const char* rule, const char* maskText) {
    CheckStaffWay(check_, graph_, owner, StaffWay{from, fromWhat, to, toWhat, mask, maskText, rule});
  }

  // These are references, so a checker must not outlive what it was given; CheckAirsideContent
  // uses a temporary that lasts for one Run.
  ContentCheck& check_;
  GameObject& root_;
  const GridGraph& graph_;
};

}  // namespace

void CheckAirsideContent(ContentCheck& check, GameObject& root) {
  // The graph is used as it stands, so the grid has to be baked before this call.
  auto* nav = root.GetComponentInChildren<engine::NavGrid>(true);
  if (nav == nullptr) return;  // the stage rules name it
  AirsideChecker(check, root, nav->Graph()).Run();
}

}  // namespace airport
