/*
 * Runs through every manager station below one level root; a broken rule adds a problem line, and
 * the next station is still checked. Repeated ids are found with two maps: one lives for a single
 * call and covers this level, the other belongs to the caller and carries ids from level to level,
 * so the same map has to be passed for all levels.
 */
#include "airport/checks/StationChecks.h"

#include "characters/staff/manager/EmployeeManagerController.h"
#include "characters/staff/manager/EmployeeManagerStationBehaviour.h"
#include "engine/nav/PathRequester.h"
#include "engine/physics/Collider.h"
#include "playerdata/records/RegionTag.h"

namespace airport {

namespace {
constexpr const char* kIdRule = "station ids are set and unique";
constexpr const char* kPartsRule = "a manager station has its zone, gauge and manager";
constexpr const char* kMaskRule = "a station's manager never walks the manager-unwalkable tag";

void CheckStation(engine::ContentCheck& check, const EmployeeManagerStationBehaviour& station,
                  std::map<std::string, std::string>& stationIds, std::map<std::string, bool>& inThisLevel) {
  const std::string& id = station._id;
  // These cases exclude one another, so a station gets at most one id line. The file comparison
  // lets through an id already recorded under this same file, which leaves duplicates inside a
  // level to inThisLevel alone.
  if (id.empty()) {
    check.Fail(station, kIdRule, "_id is empty");
  } else if (inThisLevel.contains(id)) {
    check.Fail(station, kIdRule, "'" + id + "' is the id of another station of this level");
  } else if (const auto it = stationIds.find(id); it != stationIds.end() && it->second != check.File()) {
    check.Fail(station, kIdRule, "'" + id + "' is also a station of " + it->second);
  }
  inThisLevel[id] = true;
  // An existing entry is kept by emplace, so later messages name the file where the id was first
  // seen.
  if (!id.empty()) stationIds.emplace(id, check.File());

  const engine::GameObject& go = station.GetGameObject();
  bool zone = false;
  for (const engine::Collider* collider : go.GetComponents<engine::Collider>()) zone = zone || collider->IsTrigger();
  if (!zone) check.Fail(station, kPartsRule, "no trigger collider on the station's object");
  if (!station._stationProgressImage || !station._progressCanvasGo)
    check.Fail(station, kPartsRule, "_stationProgressImage and _progressCanvasGo must be set");

  const EmployeeManagerController* manager = station._stationManager.Get();
  if (manager == nullptr) {
    check.Fail(station, kPartsRule, "_stationManager is not set");
    return;
  }
  if (manager->GetGameObject().GetComponentInParent<EmployeeManagerStationBehaviour>(true) != &station)
    check.Fail(*manager, kPartsRule, "the manager must be placed below its station");
  const auto* requester = manager->GetGameObject().GetComponent<engine::PathRequester>();
  // Tag t is bit t of the mask: tag 4 gives 16, so a mask of 17 (bits 0 and 4) fails and a mask of
  // 1 passes.
  const std::uint32_t unwalkable = 1u << static_cast<std::uint32_t>(RegionTag::ManagerUnwalkable);
  if (requester == nullptr)
    check.Fail(*manager, kMaskRule, "no PathRequester on the manager");
  else if ((requester->TraversableTags() & unwalkable) != 0)
    check.Fail(*requester, kMaskRule, "_traversableTags includes tag 4");
}
}  // namespace

void CheckStationContent(engine::ContentCheck& check, engine::GameObject& root,
                         std::map<std::string, std::string>& stationIds) {
  std::map<std::string, bool> inThisLevel;
  for (const EmployeeManagerStationBehaviour* station :
       root.GetComponentsInChildren<EmployeeManagerStationBehaviour>(true))
    CheckStation(check, *station, stationIds, inThisLevel);
}

}  // namespace airport
