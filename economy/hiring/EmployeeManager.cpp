/*
 * Turns a hire request into a paid, placed and reported member of staff. The public hire methods
 * check tickets and pass on to HireInto, which finds a free building, charges through Pay, spawns
 * and assigns the employee and reports the hire. Pilots take another path: they have no building,
 * and HirePilot raises a quota bounded by the number of open gates. `_hiredEmployees` is the
 * shared list behind the counts, lookups, activity switching and firing. Whatever can refuse a
 * hire comes before Pay, so a refused request costs nothing.
 */
#include "economy/hiring/EmployeeManager.h"

#include <algorithm>
#include <string>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/game/EnvironmentController.h"
#include "airport/stages/PipelineManager.h"
#include "airport/stages/ShutterManager.h"
#include "characters/staff/EmployeeController.h"
#include "characters/tickets/AutoSaveManager.h"
#include "characters/tickets/CollectibleManager.h"
#include "economy/hiring/HireSite.h"
#include "economy/hiring/StoreHireSite.h"
#include "economy/pilots/PilotManager.h"
#include "economy/records/BuildingInformation.h"
#include "economy/records/RemoteTunables.h"
#include "economy/restaurants/RestaurantManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/sdk/AnalyticsSdks.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "progression/missions/QuestPropagation.h"
#include "services/analytics/ConnectorSdks.h"
#include "services/analytics/QorAnalyticsController.h"
#include "services/attribution/QorGMAppsFlyerController.h"

namespace airport {
namespace {

// A building without information needs no role, so it is never offered for a hire.
bool NeedsRole(const BuildingControllerBase& building, EmployeeType role) {
  const BuildingInformation* info = building.GetBuildingInformation();
  return info != nullptr && info->NeededEmployeeType() == role;
}

// All three must hold: the building is activated, reports no employee under this query, and asks
// for exactly this role.
bool TakesHire(const BuildingControllerBase& building, EmployeeType role) {
  return building.IsActivated && !building.IsEmployeeOnProcessing(true, false) && NeedsRole(building, role);
}

void RaiseHired(EmployeeType role) {
  if (QuestPropagation::HiredEmployeePropagation.HasSubscribers())
    QuestPropagation::HiredEmployeePropagation.Raise(role);
}

void ReportHire(EmployeeType role) {
  const std::string name = EmployeeTypeName(role);
  // Attribution is reported only if its controller already exists; the analytics report below goes
  // out either way.
  if (QorGMAppsFlyerController* attribution = QorGMAppsFlyerController::InstanceIfAny())
    attribution->Report("HiredEmployee", engine::SdkStringMap{{"EmployeeType", name}});
  QorAnalyticsController::Report("HiredEmployee", std::nullopt,
                                 AnalyticsParameters{{"EmployeeType", engine::JsonValue(name)}});
}

std::string CurrentAirportId() {
  const EnvironmentController* environment = EnvironmentController::Instance();
  return environment != nullptr ? environment->ID() : std::string();
}

}  // namespace

// The cast tells at run time which kind of site this is, so HireSite must keep at least one
// virtual method. HireRestaurantEmployee passes the restaurant itself as the site, which is how
// the first branch is reached.
void HireSite::InitializeEmployee(EmployeeController& employee, EmployeeType role) {
  // A restaurant keeps its staff and dresses them; any other site starts them as stage staff.
  if (auto* restaurant = dynamic_cast<RestaurantManager*>(this))
    employee.Initialize(role, restaurant);
  else
    employee.Initialize(role);
}

// These texts go into analytics reports and logs, so changing one splits its figures from those
// reported earlier. The switch has no default, which lets a compiler warn about a role left out;
// the return after it catches values outside the enum.
const char* EmployeeTypeName(EmployeeType type) {
  switch (type) {
    case EmployeeType::CheckInEmployee: return "CheckInEmployee";
    case EmployeeType::SecurityEmployee: return "SecurityEmployee";
    case EmployeeType::LandingGateEmployee: return "LandingGateEmployee";
    case EmployeeType::Pilot: return "Pilot";
    case EmployeeType::None: return "None";
    case EmployeeType::BurgerKitchenEmployee: return "BurgerKitchenEmployee";
    case EmployeeType::BurgerCashDeskEmployee: return "BurgerCashDeskEmployee";
    case EmployeeType::BurgerCleanerEmployee: return "BurgerCleanerEmployee";
    case EmployeeType::CoffeeKitchenEmployee: return "CoffeeKitchenEmployee";
    case EmployeeType::CoffeeCashDeskEmployee: return "CoffeeCashDeskEmployee";
    case EmployeeType::CoffeeCleanerEmployee: return "CoffeeCleanerEmployee";
    case EmployeeType::FreeShopCashDeskEmployee: return "FreeShopCashDeskEmployee";
    case EmployeeType::FreeShopShelfEmployee: return "FreeShopShelfEmployee";
    case EmployeeType::ClothingStoreCashDeskEmployee: return "ClothingStoreCashDeskEmployee";
    case EmployeeType::ClothingStoreShelfEmployee: return "ClothingStoreShelfEmployee";
    case EmployeeType::ShuttleDriverEmployee: return "ShuttleDriverEmployee";
  }
  return "None";
}

// The upper limit for pilots. A gate counts when it is in use, activated and needs a
// LandingGateEmployee. Without a pipeline the limit is 0, so no pilot can be hired.
std::int32_t CountOpenGates() {
  PipelineManager* pipeline = PipelineManager::Instance();
  if (pipeline == nullptr) return 0;
  std::int32_t gates = 0;
  for (const auto& handle : pipeline->BuildingControllerBases())
    if (const BuildingControllerBase* b = handle.Get();
        b != nullptr && b->IsInUse && b->IsActivated && NeedsRole(*b, EmployeeType::LandingGateEmployee))
      ++gates;
  return gates;
}

// Takes the first record of the current airport; an airport without one has 0 pilots.
std::int32_t CurrentPilotCapacity() {
  const std::string airport = CurrentAirportId();
  for (const PilotData& record : *PlayerData::Instance().PilotData())
    if (record.AirportID == airport) return record.PilotCount;
  return 0;
}

// Copies the templates and spawn points but not the list of hired staff, so a copy starts with
// nobody hired.
EmployeeManager::EmployeeManager(const EmployeeManager& other)
    : SingletonBehaviour(other),
      _empCheckIn(other._empCheckIn),
      _empSecurity(other._empSecurity),
      _empGate(other._empGate),
      _burgerEmpCashDesk(other._burgerEmpCashDesk),
      _burgerEmpKitchen(other._burgerEmpKitchen),
      _burgerEmpCleaner(other._burgerEmpCleaner),
      _coffeeEmpCashDesk(other._coffeeEmpCashDesk),
      _coffeeEmpKitchen(other._coffeeEmpKitchen),
      _coffeeEmpCleaner(other._coffeeEmpCleaner),
      _empPilot(other._empPilot),
      _clothingStoreEmpCashDesk(other._clothingStoreEmpCashDesk),
      _clothingStoreEmpShelf(other._clothingStoreEmpShelf),
      _freeShopEmpCashDesk(other._freeShopEmpCashDesk),
      _freeShopEmpShelf(other._freeShopEmpShelf),
      _shuttleDriver(other._shuttleDriver),
      _employeeNavigationData(other._employeeNavigationData) {}

bool EmployeeManager::CheckEmployeeHireStatus(std::int32_t cost) {
  // Holding exactly the price is enough: 100 tickets cover a cost of 100.
  return AutoSaveManager::CollectedTicketAmount() >= cost;
}

// Answers whether a hire could be made now, without paying or changing anything. Tickets are
// tested first, then room for the role.
bool EmployeeManager::CheckEmployeeHireStatus(EmployeeType eType, std::int32_t cost) const {
  if (!CheckEmployeeHireStatus(cost)) return false;
  // With 2 pilots and 3 open gates one more fits; with 3 and 3 none does. HirePilot applies the
  // same limit.
  if (eType == EmployeeType::Pilot) return CurrentPilotCapacity() < CountOpenGates();
  PipelineManager* pipeline = PipelineManager::Instance();
  if (pipeline == nullptr) return false;
  for (const auto& handle : pipeline->BuildingControllerBases())
    if (const BuildingControllerBase* b = handle.Get(); b != nullptr && TakesHire(*b, eType)) return true;
  return false;
}

// Returns the given percentage of the cost, rounded down for positive costs: 250 at 33 percent is
// 8250 / 100, which gives 82. The product is taken in 64 bits because a cost of 30,000,000 at 100
// percent would already overflow 32 bits before the division.
std::int32_t EmployeeManager::GetDiscountCost(std::int32_t cost) {
  const std::int64_t percent = RemoteTunables::SaneInt(GameConfig::DiscountPercentage(), 0, 100);
  return static_cast<std::int32_t>(static_cast<std::int64_t>(cost) * percent / 100);
}

// The first fitting building in list order is taken. Shuttle drivers are looked up among the
// ShutterManager's buildings, other roles among the pipeline's. Null means there is no place for
// the role, and HireInto then stops before payment.
BuildingControllerBase* EmployeeManager::TargetBuilding(EmployeeType role) const {
  if (role == EmployeeType::ShuttleDriverEmployee) {
    const ShutterManager* shuttles = GetWorld().FindObjectOfType<ShutterManager>(true);
    if (shuttles == nullptr) return nullptr;
    for (const auto& handle : shuttles->BuildingControllerBases())
      if (BuildingControllerBase* b = handle.Get(); b != nullptr && TakesHire(*b, role)) return b;
    return nullptr;
  }
  PipelineManager* pipeline = PipelineManager::Instance();
  if (pipeline == nullptr) return nullptr;
  for (const auto& handle : pipeline->BuildingControllerBases())
    if (BuildingControllerBase* b = handle.Get(); b != nullptr && TakesHire(*b, role)) return b;
  return nullptr;
}

bool EmployeeManager::Pay(std::int32_t cost, bool usedDiscount, bool isRewardedHire) {
  // A rewarded hire is free unless a discount was used as well; rewarded plus discount still
  // spends `cost` tickets, as a plain hire does.
  if (isRewardedHire && !usedDiscount) return true;
  CollectibleManager* collect = CollectibleManager::Instance();
  // Without a CollectibleManager nothing can be spent, so the hire counts as unpaid.
  if (collect != nullptr && collect->SpendTicket(cost)) return true;
  engine::Debug::Log("Hire not made: its price of " + std::to_string(cost) + " tickets was not paid");
  return false;
}

bool EmployeeManager::HireEmployee(EmployeeType employeePlacement, std::int32_t cost, bool usedDiscount,
                                   bool isRewardedHire, bool usedTokens) {
  // A quick refusal before any search. Rewarded hires pass whatever the balance; if they also used
  // a discount, SpendTicket in Pay has the last word.
  if (AutoSaveManager::CollectedTicketAmount() < cost && !isRewardedHire) return false;
  if (employeePlacement == EmployeeType::Pilot) return HirePilot(cost, usedDiscount, isRewardedHire, usedTokens);
  return HireInto(employeePlacement, nullptr, cost, usedDiscount, isRewardedHire, usedTokens, false);
}

bool EmployeeManager::HireRestaurantEmployee(EmployeeType employeePlacement, RestaurantManager* relatedRestaurant,
                                             std::int32_t cost, bool usedDiscount, bool isRewardedHire,
                                             bool usedTokens) {
  if (AutoSaveManager::CollectedTicketAmount() < cost && !isRewardedHire) return false;
  if (relatedRestaurant == nullptr) return false;
  // The restaurant serves as its own site, so the building comes from its list and not from the
  // pipeline. The last argument turns on SendPayment, which stays off for pipeline and store
  // hires.
  return HireInto(employeePlacement, relatedRestaurant, cost, usedDiscount, isRewardedHire, usedTokens, true);
}

bool EmployeeManager::HireStoreEmployee(EmployeeType employeePlacement, StoreManager* relatedStore, std::int32_t cost,
                                        bool usedDiscount, bool isRewardedHire, bool usedTokens) {
  if (AutoSaveManager::CollectedTicketAmount() < cost && !isRewardedHire) return false;
  if (relatedStore == nullptr) return false;
  // This adapter lives on the stack and ends with the method. HireInto and PlaceHire use it during
  // the call; a pointer to it kept any longer would dangle.
  StoreHireSite site(*relatedStore);
  return HireInto(employeePlacement, &site, cost, usedDiscount, isRewardedHire, usedTokens, false);
}

// The common path for every role but pilots: find a building, pay, announce, place, report. `site`
// is null for a pipeline or shuttle hire, and then TargetBuilding picks the building.
bool EmployeeManager::HireInto(EmployeeType role, HireSite* site, std::int32_t cost, bool usedDiscount,
                               bool isRewardedHire, bool usedTokens, bool sendsPayment) {
  BuildingControllerBase* building = nullptr;
  if (site != nullptr) {
    // The site's order decides: the first entry that is not null wins. An empty list leaves
    // `building` null, and the hire is refused below.
    for (BuildingControllerBase* b : site->CanHireEmployeeBuildings(role))
      if (b != nullptr) {
        building = b;
        break;
      }
  } else {
    building = TargetBuilding(role);
  }
  if (building == nullptr) {
    engine::Debug::Log(std::string("Available Building not found on ") + EmployeeTypeName(role) + "!");
    return false;
  }
  // Once this succeeds the method returns true, so a new condition that may refuse the hire
  // belongs above it.
  if (!Pay(cost, usedDiscount, isRewardedHire)) return false;
  // Listeners run before the employee is spawned, so GetEmployees does not yet include the new
  // one.
  RaiseHired(role);
  PlaceHire(role, *building, site);
  ReportHire(role);
  // Comes after PlaceHire because the payment carries the number of staff in this role, which
  // should include the new one: the second cook is sent as 2.
  if (sendsPayment) SendPayment(role, cost, isRewardedHire, usedTokens);
  return true;
}

bool EmployeeManager::HirePilot(std::int32_t cost, bool usedDiscount, bool isRewardedHire, bool usedTokens) {
  // Tested again here because HireEmployee has checked only the tickets, not whether a gate still
  // lacks a pilot.
  if (CurrentPilotCapacity() >= CountOpenGates()) return false;
  PilotManager* pilots = PilotManager::Instance();
  // The manager is looked up before Pay, so a level without one takes no tickets.
  if (pilots == nullptr) {
    engine::Debug::LogWarning("Pilot hire not made: the level has no pilot manager");
    return false;
  }
  if (!Pay(cost, usedDiscount, isRewardedHire)) return false;
  RaiseHired(EmployeeType::Pilot);
  // The hire itself is this one step of the quota; no building is searched and PlaceHire is not
  // used.
  pilots->ChangePilotQuota(1);
  ReportHire(EmployeeType::Pilot);
  SendPayment(EmployeeType::Pilot, cost, isRewardedHire, usedTokens);
  return true;
}

void EmployeeManager::PlaceHire(EmployeeType role, BuildingControllerBase& building, HireSite* site) {
  // The hire is recorded with its airport before the spawn, so the record stands even if no
  // template exists and the method leaves early.
  PlayerData::Instance().NewHiredEmployeeData()->Add(NewEmployeeData{role, CurrentAirportId()});
  EmployeeController* employee = SpawnEmployee(role, SpawnPointOf(role));
  if (employee == nullptr) return;
  // A site decides how its staff starts; without one the employee gets its role alone.
  if (site != nullptr) {
    site->InitializeEmployee(*employee, role);
  } else {
    employee->Initialize(role);
  }
  // Follows initialization, because the first registration raises an event and its listeners
  // should find an employee that has its role. Assignment to the building comes last, when the
  // employee is already in the list.
  RegisterEmployee(*employee);
  building.AssignEmployee(employee, true);
}

void EmployeeManager::SendPayment(EmployeeType role, std::int32_t cost, bool isRewardedHire, bool usedTokens) const {
  engine::GameAnalyticsSdk* sdk = ConnectorSdks::GameAnalytics();
  if (sdk == nullptr) return;
  // Tokens take precedence over a rewarded hire, and both are sent with a price of 1. A cost of
  // 300 is thus sent as 1 Token, 1 Rewarded or 300 Ticket.
  const char* currency = usedTokens ? "Token" : isRewardedHire ? "Rewarded" : "Ticket";
  const int price = usedTokens || isRewardedHire ? 1 : cost;
  sdk->VirtualCurrencyPayment(EmployeeTypeName(role), "EmployeeHire", GetNumberOfEmployeeWithType(role), price,
                              currency);
}

// `None` shares the check-in template. An unset template, or a value outside the enum, gives null,
// which SpawnEmployee logs as an error.
EmployeeController* EmployeeManager::TemplateOf(EmployeeType role) const {
  switch (role) {
    case EmployeeType::CheckInEmployee:
    case EmployeeType::None: return _empCheckIn.Get();
    case EmployeeType::SecurityEmployee: return _empSecurity.Get();
    case EmployeeType::LandingGateEmployee: return _empGate.Get();
    case EmployeeType::Pilot: return _empPilot.Get();
    case EmployeeType::BurgerKitchenEmployee: return _burgerEmpKitchen.Get();
    case EmployeeType::BurgerCashDeskEmployee: return _burgerEmpCashDesk.Get();
    case EmployeeType::BurgerCleanerEmployee: return _burgerEmpCleaner.Get();
    case EmployeeType::CoffeeKitchenEmployee: return _coffeeEmpKitchen.Get();
    case EmployeeType::CoffeeCashDeskEmployee: return _coffeeEmpCashDesk.Get();
    case EmployeeType::CoffeeCleanerEmployee: return _coffeeEmpCleaner.Get();
    case EmployeeType::FreeShopCashDeskEmployee: return _freeShopEmpCashDesk.Get();
    case EmployeeType::FreeShopShelfEmployee: return _freeShopEmpShelf.Get();
    case EmployeeType::ClothingStoreCashDeskEmployee: return _clothingStoreEmpCashDesk.Get();
    case EmployeeType::ClothingStoreShelfEmployee: return _clothingStoreEmpShelf.Get();
    case EmployeeType::ShuttleDriverEmployee: return _shuttleDriver.Get();
  }
  return nullptr;
}

// Takes the first point for the role whose object still exists; a point with an empty handle is
// passed over and the search goes on. With no result SpawnEmployee places the copy at the zero
// vector.
std::optional<engine::Vector3> EmployeeManager::SpawnPointOf(EmployeeType employeePlacement) const {
  for (const EmployeeNavigationData& point : _employeeNavigationData)
    if (point.employeeType == employeePlacement)
      if (const engine::GameObject* go = point.spawnTransform.Get()) return go->GetTransform().Position();
  return std::nullopt;
}

EmployeeController* EmployeeManager::SpawnEmployee(EmployeeType employeePlacement,
                                                   std::optional<engine::Vector3> spawnPoint,
                                                   engine::Transform* parent) {
  const EmployeeController* original = TemplateOf(employeePlacement);
  if (original == nullptr) {
    engine::Debug::LogError(std::string("No staff template for ") + EmployeeTypeName(employeePlacement));
    return nullptr;
  }
  // The template itself stays untouched; what is returned belongs to the new copy. Without a
  // parent the copy is placed under this manager's transform.
  engine::GameObject& copy =
      GetWorld().Instantiate(original->GetGameObject(), spawnPoint.value_or(engine::Vector3{}),
                             engine::Quaternion::Identity(), parent != nullptr ? parent : &GetTransform());
  return copy.GetComponent<EmployeeController>();
}

void EmployeeManager::RegisterEmployee(EmployeeController& employee) {
  _hiredEmployees.emplace_back(&employee);
  // The size is read after the append, so the event marks the step from 0 to 1. It is raised again
  // if FireEmployee empties the list and someone is hired later.
  if (_hiredEmployees.size() == 1) FirstEmployeeHiredPropagation.Raise();
}

// Keeps the order of hiring and skips handles whose employee is gone, so the counts built on this
// cover existing staff only, although such handles remain in the list.
std::vector<EmployeeController*> EmployeeManager::GetEmployees(EmployeeType placement) const {
  std::vector<EmployeeController*> out;
  for (const auto& handle : _hiredEmployees)
    if (EmployeeController* e = handle.Get(); e != nullptr && e->EmployeePlacement() == placement) out.push_back(e);
  return out;
}

std::int32_t EmployeeManager::GetNumberOfEmployeeWithType(EmployeeType placement) const {
  return static_cast<std::int32_t>(GetEmployees(placement).size());
}

void EmployeeManager::ToggleActivityEmployee(EmployeeController* employee, bool status) {
  // The null test is needed because a handle whose employee is gone also yields null; a null
  // argument would match it and then be dereferenced. An employee that is not in the list is left
  // as it is.
  for (const auto& handle : _hiredEmployees)
    if (handle.Get() == employee && employee != nullptr) {
      employee->GetGameObject().SetActive(status);
      return;
    }
}

// Takes the employee off the list, so it drops out of the counts and of ToggleActivityEmployee.
// Its object is neither destroyed nor switched off here, and its building is not told.
void EmployeeManager::FireEmployee(EmployeeController* employee) {
  const auto it = std::find_if(_hiredEmployees.begin(), _hiredEmployees.end(),
                               [employee](const engine::Handle<EmployeeController>& h) { return h.Get() == employee; });
  // An employee that is not listed changes nothing; erasing the end iterator would be undefined
  // behaviour.
  if (it != _hiredEmployees.end()) _hiredEmployees.erase(it);
}

// Covers the same fields as the copy constructor. A new role's template needs its line here, in
// that constructor and in TemplateOf, or it will be missing in one of the three.
void EmployeeManager::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_empCheckIn", _empCheckIn);
  engine::Field(v, "_empSecurity", _empSecurity);
  engine::Field(v, "_empGate", _empGate);
  engine::Field(v, "_burgerEmpCashDesk", _burgerEmpCashDesk);
  engine::Field(v, "_burgerEmpKitchen", _burgerEmpKitchen);
  engine::Field(v, "_burgerEmpCleaner", _burgerEmpCleaner);
  engine::Field(v, "_coffeeEmpCashDesk", _coffeeEmpCashDesk);
  engine::Field(v, "_coffeeEmpKitchen", _coffeeEmpKitchen);
  engine::Field(v, "_coffeeEmpCleaner", _coffeeEmpCleaner);
  engine::Field(v, "_empPilot", _empPilot);
  engine::Field(v, "_clothingStoreEmpCashDesk", _clothingStoreEmpCashDesk);
  engine::Field(v, "_clothingStoreEmpShelf", _clothingStoreEmpShelf);
  engine::Field(v, "_freeShopEmpCashDesk", _freeShopEmpCashDesk);
  engine::Field(v, "_freeShopEmpShelf", _freeShopEmpShelf);
  engine::Field(v, "_shuttleDriver", _shuttleDriver);
  engine::Field(v, "_employeeNavigationData", _employeeNavigationData);
}

}  // namespace airport
