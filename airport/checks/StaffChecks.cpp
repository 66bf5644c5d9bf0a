/*
 * Checks that a level can hire, upgrade and place its staff. CheckStaffContent runs three passes
 * that don't depend on each other: the employee templates and spawn points, the upgrade
 * controllers with the price calculators that read them, and the upgrade zones with their staff
 * figures. Tables drive the template and zone passes, so a new role is mostly a new row. Failures
 * are collected in the ContentCheck, and a pass stops early only where there is nothing left to
 * read.
 */
#include "airport/checks/StaffChecks.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/checks/CheckHelpers.h"
#include "characters/staff/UpgradeEmployeeController.h"
#include "characters/staff/driver/ShuttleDriverController.h"
#include "characters/staff/janitor/JanitorController.h"
#include "characters/staff/store/ShelfEmployeeController.h"
#include "economy/hiring/EmployeeManager.h"
#include "economy/pilots/PilotManager.h"
#include "economy/pricing/AirportCostCalculator.h"
#include "economy/records/BuildingInformation.h"
#include "economy/upgrades/UpgradeControllers.h"
#include "economy/upgradezones/UpgradeBuilding.h"
#include "engine/anim/Animator.h"

namespace airport {
namespace {

using engine::ContentCheck;
using engine::GameObject;

// A level without a manager gets one problem line and skips the rest of this function, the pilot
// check included. If there are several managers, the first one found is checked.
void CheckEmployeeManager(ContentCheck& check, GameObject& root) {
  const std::vector<EmployeeManager*> managers = root.GetComponentsInChildren<EmployeeManager>(true);
  if (managers.empty()) {
    check.Fail(root, "a level hires its staff", "no EmployeeManager");
    return;
  }
  const EmployeeManager& manager = *managers.front();
  // Every role has its template; the staff that work away from a desk carry their own loop.
  enum class Kind { Desk, Janitor, Shelf, Driver };
  // Each row ties a field's name, for the message, to that field's handle and to the kind of
  // controller its template must carry. The handles are held by address, so they are read only in
  // the loop below.
  const std::tuple<const char*, const engine::Handle<EmployeeController>*, Kind> templates[] = {
      {"_empCheckIn", &manager._empCheckIn, Kind::Desk},
      {"_empSecurity", &manager._empSecurity, Kind::Desk},
      {"_empGate", &manager._empGate, Kind::Desk},
      {"_burgerEmpCashDesk", &manager._burgerEmpCashDesk, Kind::Desk},
      {"_burgerEmpKitchen", &manager._burgerEmpKitchen, Kind::Desk},
      {"_burgerEmpCleaner", &manager._burgerEmpCleaner, Kind::Janitor},
      {"_coffeeEmpCashDesk", &manager._coffeeEmpCashDesk, Kind::Desk},
      {"_coffeeEmpKitchen", &manager._coffeeEmpKitchen, Kind::Desk},
      {"_coffeeEmpCleaner", &manager._coffeeEmpCleaner, Kind::Janitor},
      {"_empPilot", &manager._empPilot, Kind::Desk},
      {"_clothingStoreEmpCashDesk", &manager._clothingStoreEmpCashDesk, Kind::Desk},
      {"_clothingStoreEmpShelf", &manager._clothingStoreEmpShelf, Kind::Shelf},
      {"_freeShopEmpCashDesk", &manager._freeShopEmpCashDesk, Kind::Desk},
      {"_freeShopEmpShelf", &manager._freeShopEmpShelf, Kind::Shelf},
      {"_shuttleDriver", &manager._shuttleDriver, Kind::Driver},
  };
  for (const auto& [field, handle, kind] : templates) {
    const EmployeeController* employee = handle->Get();
    if (employee == nullptr) {
      check.Fail(manager, "the employee manager has the staff templates", std::string(field) + " is not set");
      continue;
    }
    // Stays null when the template suits its role. A row has one kind, so at most one of the three
    // tests can set it; Desk rows need only a template that is set.
    const char* wanted = nullptr;
    // The cast also accepts classes derived from the wanted controller.
    if (kind == Kind::Janitor && dynamic_cast<const JanitorController*>(employee) == nullptr)
      wanted = "a JanitorController";
    if (kind == Kind::Shelf && dynamic_cast<const ShelfEmployeeController*>(employee) == nullptr)
      wanted = "a ShelfEmployeeController";
    if (kind == Kind::Driver && dynamic_cast<const ShuttleDriverController*>(employee) == nullptr)
      wanted = "a ShuttleDriverController";
    if (wanted != nullptr)
      check.Fail(manager, "a staff template carries its role's controller", std::string(field) + " must be " + wanted);
  }
  // A set, so ten buildings that need the same role give one problem line instead of ten.
  std::set<EmployeeType> needed;
  // Pilots are left out because their spawn point is a field of PilotManager, checked at the end
  // of this function.
  for (const BuildingInformation* info : root.GetComponentsInChildren<BuildingInformation>(true))
    if (info->NeededEmployeeType() != EmployeeType::None && info->NeededEmployeeType() != EmployeeType::Pilot)
      needed.insert(info->NeededEmployeeType());
  for (EmployeeType role : needed)
    if (!manager.SpawnPointOf(role))
      check.Fail(manager, "every role a building needs has a spawn point",
                 std::string("no EmployeeNavigationData spawn for ") + EmployeeTypeName(role));
  // A level without a PilotManager passes; the rule applies only to those present.
  for (const PilotManager* pilots : root.GetComponentsInChildren<PilotManager>(true))
    if (!pilots->_pilotPrefab || !pilots->_pilotSpawnPoint)
      check.Fail(*pilots, "the pilot manager has its pilot", "_pilotPrefab and _pilotSpawnPoint must be set");
}

// Reports any count other than one, then returns the first controller found, or null if there is
// none. With two in the level the caller still gets one to compare against, so a calculator that
// names the second fails as well.
template <class Controller>
const Controller* OneController(ContentCheck& check, GameObject& root) {
  const std::vector<Controller*> found = root.GetComponentsInChildren<Controller>(true);
  if (found.size() != 1)
    check.Fail(root, "one upgrade controller of each kind",
               std::string(Controller::kTypeName) + " appears " + std::to_string(found.size()) + " times");
  return found.empty() ? nullptr : found.front();
}

// The three stage controllers are kept for comparison with the price calculators. The other calls
// are made for their count check alone, hence the discarded results.
void CheckUpgrades(ContentCheck& check, GameObject& root) {
  const auto* checkIn = OneController<CheckInUpgradeController>(check, root);
  const auto* security = OneController<SecurityUpgradeController>(check, root);
  const auto* gate = OneController<GateUpgradeController>(check, root);
  (void)OneController<PilotUpgradeController>(check, root);
  (void)OneController<BurgerShopUpgradeController>(check, root);
  (void)OneController<CoffeeShopUpgradeController>(check, root);
  (void)OneController<ShutterUpgradeController>(check, root);
  (void)OneController<FreeShopUpgradeController>(check, root);
  (void)OneController<ClothingStoreUpgradeController>(check, root);
  for (const AirportCostCalculator* calculator : root.GetComponentsInChildren<AirportCostCalculator>(true)) {
    // Rejects null as well as objects outside this level. Without that, a level lacking a
    // controller would compare null with null and an unset field would pass.
    auto inLevel = [&](const engine::Component* c) { return c != nullptr && IsBelow(c->GetGameObject(), root); };
    // One line covers the three fields, however many of them are wrong.
    if (!inLevel(calculator->_checkInUpgradeController.Get()) ||
        calculator->_checkInUpgradeController.Get() != checkIn || !inLevel(calculator->_gateUpgradeController.Get()) ||
        calculator->_gateUpgradeController.Get() != gate || !inLevel(calculator->_securityUpgradeController.Get()) ||
        calculator->_securityUpgradeController.Get() != security)
      check.Fail(
          *calculator, "the reference price reads this level's stage controllers",
          "_checkInUpgradeController, _gateUpgradeController and _securityUpgradeController must be this level's");
  }
}

// The room's clerk: a figure with its animator, one that sits knowing the sitting pose.
void CheckRoomFigure(ContentCheck& check, const UpgradeBuilding& zone) {
  // The figures are sought below the zone's object, so a clerk placed elsewhere in the level does
  // not count for the room.
  constexpr const char* kRule = "an upgrade room has its staff figure";
  const auto figures = zone.GetGameObject().GetComponentsInChildren<UpgradeEmployeeController>(true);
  if (figures.empty()) {
    check.Fail(zone, kRule, "no UpgradeEmployeeController below the zone");
    return;
  }
  for (const UpgradeEmployeeController* figure : figures) {
    const engine::Animator* animator = figure->GetGameObject().GetComponentInChildren<engine::Animator>(true);
    // A figure that does not sit needs only an Animator. The state is looked up by its exact name,
    // so renaming 'Sitting' in the animator breaks the rule.
    if (animator == nullptr)
      check.Fail(*figure, kRule, "no Animator below the figure");
    else if (figure->_sittingEmployee && !animator->HasState("Sitting"))
      check.Fail(*figure, kRule, "the sitting figure's Animator has no state 'Sitting'");
  }
}

// What a zone for one role must look like. The controller is named by its type name, which is
// compared exactly, so a derived controller with its own type name would not match.
struct ZoneRule {
  EmployeeType role;
  BuildingType buildingType;
  std::string_view controllerKind;
  bool vipOnly;
};

void CheckZones(ContentCheck& check, GameObject& root, bool vip) {
  // The gate employee and the pilot share the landing gate building and differ in their
  // controller, so the role, not the building, is what finds a zone.
  static const ZoneRule rules[] = {
      {EmployeeType::CheckInEmployee, BuildingType::CheckInBuilding, CheckInUpgradeController::kTypeName, false},
      {EmployeeType::SecurityEmployee, BuildingType::SecurityBuilding, SecurityUpgradeController::kTypeName, false},
      {EmployeeType::LandingGateEmployee, BuildingType::LandingGateBuilding, GateUpgradeController::kTypeName, false},
      {EmployeeType::Pilot, BuildingType::LandingGateBuilding, PilotUpgradeController::kTypeName, false},
      {EmployeeType::ShuttleDriverEmployee, BuildingType::Shuttle, ShutterUpgradeController::kTypeName, true},
  };
  const std::vector<UpgradeBuilding*> zones = root.GetComponentsInChildren<UpgradeBuilding>(true);
  for (const ZoneRule& rule : rules) {
    // The shuttle driver's zone is required in VIP levels only; elsewhere its row is skipped and a
    // zone for that role goes unchecked.
    if (rule.vipOnly && !vip) continue;
    const UpgradeBuilding* zone = nullptr;
    // The loop runs to the end, so when several zones name the role the last one is taken.
    for (const UpgradeBuilding* z : zones)
      if (z->_relatedEmployeeType == rule.role) zone = z;
    if (zone == nullptr) {
      check.Fail(root, "every staff role has its upgrade zone",
                 std::string("no UpgradeBuilding for ") + EmployeeTypeName(rule.role));
      continue;
    }
    // A wrong building type does not stop the checks after it, so one zone can give several lines.
    if (zone->_relatedBuildingType != rule.buildingType)
      check.Fail(*zone, "a staff upgrade zone appears with its role's buildings",
                 "_relatedBuildingType does not suit the role");
    const UpgradeController* controller = zone->_relatedUpgradeController.Get();
    // Comes first in the chain because the next test reads the controller. An unset collider alone
    // also takes this branch, so the controller's kind is then not compared until the collider is
    // set.
    if (controller == nullptr || zone->_collider.Get() == nullptr)
      check.Fail(*zone, "a staff upgrade zone has its controller and collider",
                 "_relatedUpgradeController and _collider must be set");
    else if (controller->TypeName() != rule.controllerKind)
      check.Fail(*zone, "a staff upgrade zone sells its role's upgrades",
                 "_relatedUpgradeController is a " + std::string(controller->TypeName()));
    // Runs whatever the earlier tests found, since the figure depends only on the zone's object.
    CheckRoomFigure(check, *zone);
  }
}

}  // namespace

// The vip flag reaches only the zone check; the templates and upgrade controllers are required in
// all levels, the shuttle driver's included.
void CheckStaffContent(ContentCheck& check, GameObject& root, bool vip) {
  CheckEmployeeManager(check, root);
  CheckUpgrades(check, root);
  CheckZones(check, root, vip);
}

}  // namespace airport
