/*
 * Runs one restaurant: it takes passengers onto standing slots, moves them from cash desk to
 * kitchen to table, and answers which stations lack a worker. RegisterPassenger puts a passenger
 * into _restaurantCustomers, the list the three routines poll; each routine picks by the
 * customer's own status, stage and ready flag. TransferPassengerToNextRestaurantStage only raises
 * that flag, and the next routine acts on it in a later pass. Awake has to run before Start, since
 * it collects the stations and builds the routine keys that Start and Dispose use. The hiring
 * methods read the same station lists and change nothing.
 */
#include "economy/restaurants/RestaurantManager.h"

#include <algorithm>

#include "airport/stages/QueueManager.h"
#include "airport/stages/StandingAreaManager.h"
#include "characters/passengers/PassengerController.h"
#include "characters/passengers/PassengerMovementController.h"
#include "characters/passengers/TakenPassenger.h"
#include "economy/restaurants/CashDeskController.h"
#include "economy/restaurants/KitchenController.h"
#include "economy/restaurants/RestaurantController.h"
#include "economy/restaurants/RestaurantCustomerBehaviour.h"
#include "economy/restaurants/RestaurantInventoryController.h"
#include "economy/restaurants/TableController.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "foundation/routines/CoroutineController.h"
#include "foundation/routines/StopCoroutineIfRunning.h"
#include "playerdata/PlayerData.h"
#include "ui/camera/CameraManager.h"

namespace airport {

namespace {
// A newly opened station is seen at the next rebuild: passes counts 1, 2, 3, 4, and at 5 the list
// is taken anew and the count returns to 0. With the 0.1 s pause that is about 0.5 s of scaled
// time, and longer at the cash desks, whose passes also wait before a hand-over.
constexpr int kPassesPerRebuild = 5;
constexpr double kPassPause = 0.1;  // scaled seconds between two passes
constexpr float kMinEnqueueWait = 0.5f;
constexpr float kMaxEnqueueWait = 1.0f;
constexpr float kFirstCustomerShot = 3.0f;  // real seconds the camera follows the first customer
constexpr int kMaxJanitors = 3;

struct Roles {
  EmployeeType kitchen, cashDesk, cleaner;
};
// None has no roles, which makes the callers give up early: GetEmployeeNeededType answers
// EmployeeType::None and CanHireEmployeeBuildings null.
std::optional<Roles> RolesOf(RestaurantType type) {
  switch (type) {
    case RestaurantType::Burger:
      return Roles{EmployeeType::BurgerKitchenEmployee, EmployeeType::BurgerCashDeskEmployee,
                   EmployeeType::BurgerCleanerEmployee};
    case RestaurantType::Coffee:
      return Roles{EmployeeType::CoffeeKitchenEmployee, EmployeeType::CoffeeCashDeskEmployee,
                   EmployeeType::CoffeeCleanerEmployee};
    case RestaurantType::None: break;
  }
  return std::nullopt;
}

}  // namespace

// Copies just the two configured kinds. Customers, routine keys and station handles start empty,
// because they belong to one live restaurant; the copy's own Awake fills in its keys and stations.
RestaurantManager::RestaurantManager(const RestaurantManager& other)
    : BuildingManager(other),
      _restaurantType(other._restaurantType),
      _restaurantBubbleType(other._restaurantBubbleType) {}

void RestaurantManager::Awake() {
  BuildingManager::Awake();
  engine::World& w = GetWorld();
  // The fresh id keeps the keys of two restaurants apart. Start overrides a routine already
  // running under the same key, so with the bare name a second restaurant would replace the
  // routine of the first.
  _checkAvailablePlaceInCashDeskRoutineKey = "_checkAvailablePlaceInCashDeskRoutineKey" + w.NewGuid();
  _checkAvailablePlaceInKitchenRoutineKey = "_checkAvailablePlaceInKitchenRoutineKey" + w.NewGuid();
  _checkAvailablePlaceInTableRoutineKey = "_checkAvailablePlaceInTableRoutineKey" + w.NewGuid();
  engine::GameObject& go = GetGameObject();
  _restaurantController = go.GetComponent<RestaurantController>();
  // Cleared before filling, so a repeated Awake does not list a station twice. Open and closed
  // stations are not told apart here; IsActivated is tested when the lists are used.
  _kitchenControllers.clear();
  for (KitchenController* k : go.GetComponentsInChildren<KitchenController>(true)) _kitchenControllers.emplace_back(k);
  _cashDeskControllers.clear();
  for (CashDeskController* d : go.GetComponentsInChildren<CashDeskController>(true))
    _cashDeskControllers.emplace_back(d);
  _tableControllers.clear();
  for (TableController* t : go.GetComponentsInChildren<TableController>(true)) _tableControllers.emplace_back(t);
  _restaurantInventoryController = go.GetComponentInChildren<RestaurantInventoryController>(true);
}

// The routines are static and receive a handle to this manager instead of using `this`, so they
// can notice after a pause that the manager is gone and end themselves.
void RestaurantManager::Start() {
  CoroutineController::StartCoroutine(CashDeskRoutine(this), _checkAvailablePlaceInCashDeskRoutineKey,
                                      /*overrideIfExists=*/true);
  CoroutineController::StartCoroutine(KitchenRoutine(this), _checkAvailablePlaceInKitchenRoutineKey,
                                      /*overrideIfExists=*/true);
  CoroutineController::StartCoroutine(TableRoutine(this), _checkAvailablePlaceInTableRoutineKey,
                                      /*overrideIfExists=*/true);
}

// Needs the same keys Start used. The routines are stopped before the base class disposes, so none
// of them makes a pass over a half-disposed manager.
void RestaurantManager::Dispose() {
  StopCoroutineIfRunning(_checkAvailablePlaceInCashDeskRoutineKey);
  StopCoroutineIfRunning(_checkAvailablePlaceInKitchenRoutineKey);
  StopCoroutineIfRunning(_checkAvailablePlaceInTableRoutineKey);
  BuildingManager::Dispose();
}

RestaurantInventoryController* RestaurantManager::GetRestaurantInventoryController() const {
  return _restaurantInventoryController.Get();
}

RestaurantController* RestaurantManager::GetRestaurantController() const { return _restaurantController.Get(); }

bool RestaurantManager::IsRestaurantActive() const {
  const RestaurantController* building = _restaurantController.Get();
  return building != nullptr && building->IsActivated;
}

// One open station of each of the three kinds is required. An empty list counts as not open: two
// cash desks and a kitchen without a table give false.
bool RestaurantManager::CanServeCustomers() const {
  auto anyOpen = [](const auto& stations) {
    return std::ranges::any_of(stations, [](const auto& h) { return h.Get() != nullptr && h.Get()->IsActivated; });
  };
  return IsRestaurantActive() && anyOpen(_cashDeskControllers) && anyOpen(_kitchenControllers) &&
         anyOpen(_tableControllers);
}

bool RestaurantManager::IsThereAvailablePlaceInRestaurant() const {
  return IsTherePlaceInStandingArea() && CanServeCustomers();
}

// Asks a kitchen's queue the same question KitchenRoutine asks before it picks a customer: is the
// last index free. A kitchen without a queue manager does not count.
bool RestaurantManager::IsThereAvailablePlaceInKitchens() const {
  return std::ranges::any_of(_kitchenControllers, [](const auto& h) {
    const KitchenController* k = h.Get();
    return k != nullptr && k->GetQueueManager() != nullptr && k->GetQueueManager()->IsLastIndexAvailable();
  });
}

bool RestaurantManager::IsThereAvailablePlaceInCashDesks() const {
  return std::ranges::any_of(_cashDeskControllers, [](const auto& h) {
    const CashDeskController* d = h.Get();
    return d != nullptr && d->GetQueueManager() != nullptr && d->GetQueueManager()->IsLastIndexAvailable();
  });
}

bool RestaurantManager::IsThereAvailablePlaceInTables() const {
  return std::ranges::any_of(_tableControllers,
                             [](const auto& h) { return h.Get() != nullptr && h.Get()->IsThereAvailableSeat(); });
}

// The slot is looked up before anything is listed: with no free slot, no standing area or no
// customer behaviour, the passenger gets no entry and no patience subscription. Otherwise the
// entry is stored first, then the passenger is sent to the slot and marked InStandingArea, the
// status CashDeskRoutine picks by.
void RestaurantManager::RegisterPassenger(PassengerController& passenger) {
  passenger.SetTagsBitMask(PlayerData::Instance().TraversibleBitMask());
  passenger.SetProcessStatus(ProcessStatus::Outside);
  StandingAreaManager* standing = GetStandingAreaManager();
  RestaurantCustomerBehaviour* customer = passenger.GetRestaurantCustomerBehaviour();
  if (standing == nullptr || customer == nullptr) return;
  StandingArea* area = nullptr;
  const std::optional<IndexVector3Pair> slot = standing->GetFirstAvailablePlaceInAreas(area);
  if (!slot || area == nullptr) return;
  Customer entry;
  entry.customer = customer;
  engine::Handle<RestaurantManager> self = this;
  // The connection lives inside the list entry, so it lasts exactly as long as the customer is
  // listed. The callback holds a handle because it may be called when the manager no longer
  // exists.
  entry.patience = passenger.PassengerPatienceRunOutPropagation.Add(*this, [self](PassengerController& p) {
    if (RestaurantManager* m = self.Get()) m->RemovePassenger(p);
  });
  _restaurantCustomers.push_back(std::move(entry));
  if (auto* movement = passenger.GetPassengerMovementController()) movement->MoveToPoint(slot->vectorDatum);
  customer->SetProcessStatus(RestaurantProcessStatus::InStandingArea, area, slot);
}

// Also sweeps out entries whose customer is already gone. For a passenger without a customer
// behaviour that sweep is all it does, since a null pointer matches just those entries.
void RestaurantManager::RemovePassenger(PassengerController& passenger) {
  const RestaurantCustomerBehaviour* customer = passenger.GetRestaurantCustomerBehaviour();
  // Erasing an entry ends its patience subscription.
  std::erase_if(_restaurantCustomers,
                [customer](const Customer& e) { return e.customer.Get() == nullptr || e.customer.Get() == customer; });
}

// Moves nobody by itself. The customer is picked up when the routine of the next station finds
// this flag together with the matching stage: CashDesk for the kitchens, Kitchen for the tables.
void RestaurantManager::TransferPassengerToNextRestaurantStage(RestaurantCustomerBehaviour& customer) {
  customer.isReadyForNextRestaurantStage = true;
}

void RestaurantManager::RegisterToAnyQueue(BuildingControllerBase& building, RestaurantCustomerBehaviour& customer,
                                           std::optional<IndexVector3Pair> availablePointOnActiveBuildingsQueue) {
  QueueManager* queue = building.GetQueueManager();
  PassengerController* passenger = customer.GetPassengerController();
  // The flag and the status change only after the queue has accepted the passenger. A refused
  // customer keeps both, and so stays a candidate for a later pass.
  if (queue == nullptr || passenger == nullptr || !queue->TryEnqueue(passenger)) return;
  // Lowered so that the customer is not picked again for the stage just left; it has to be raised
  // anew when the station now entered is done.
  customer.isReadyForNextRestaurantStage = false;
  (void)customer.SetProcessStatus(RestaurantProcessStatus::InQueue, queue, availablePointOnActiveBuildingsQueue);
}

std::vector<RestaurantCustomerBehaviour*> RestaurantManager::RestaurantCustomers() const {
  return Customers([](const RestaurantCustomerBehaviour&) { return true; });
}

// Keeps arrival order, so front() of the result is the matching customer who came first. The
// pointers are plain ones: use them before the next co_yield, as a customer may be gone after it.
template <class Pred>
std::vector<RestaurantCustomerBehaviour*> RestaurantManager::Customers(Pred pred) const {
  std::vector<RestaurantCustomerBehaviour*> out;
  for (const Customer& e : _restaurantCustomers)
    if (RestaurantCustomerBehaviour* c = e.customer.Get(); c != nullptr && pred(*c)) out.push_back(c);
  return out;
}

// A snapshot of the stations open at this moment. One that closes later stays in the routine's
// list until the next rebuild, and one that opens is missing until then.
template <class Station>
std::vector<engine::Handle<Station>> RestaurantManager::Activated(
    const std::vector<engine::Handle<Station>>& stations) {
  std::vector<engine::Handle<Station>> out;
  for (const auto& h : stations)
    if (h.Get() != nullptr && h.Get()->IsActivated) out.push_back(h);
  return out;
}

namespace {
bool PatienceLeft(const RestaurantCustomerBehaviour& c) {
  return c.GetPassengerController() != nullptr && !c.GetPassengerController()->IsPatienceRunOut();
}
// All three must hold: the stage was reached, its work was reported done, and patience is left. A
// customer whose patience ran out is passed over even while still listed.
bool ReadyAfter(const RestaurantCustomerBehaviour& c, RestaurantStage stage) {
  return c.CurrentRestaurantStage() == stage && c.isReadyForNextRestaurantStage && PatienceLeft(c);
}
// A desk that is gone or has no queue counts as 0 and sorts to the front; the sort needs no null
// check of its own, and the routine then skips that entry.
int MemberCount(const engine::Handle<CashDeskController>& h) {
  const CashDeskController* d = h.Get();
  return d != nullptr && d->GetQueueManager() != nullptr ? d->GetQueueManager()->GetCurrentQueueMemberCount() : 0;
}
int MemberCount(const engine::Handle<KitchenController>& h) {
  const KitchenController* k = h.Get();
  return k != nullptr && k->GetQueueManager() != nullptr ? k->GetQueueManager()->GetCurrentQueueMemberCount() : 0;
}
}  // namespace

engine::Routine RestaurantManager::CashDeskRoutine(engine::Handle<RestaurantManager> self) {
  RestaurantManager* m = self.Get();
  if (m == nullptr) co_return;
  std::vector<engine::Handle<CashDeskController>> desks = Activated(m->_cashDeskControllers);
  int passes = 0;
  while (true) {
    for (std::size_t i = 0; i < desks.size(); ++i) {
      // Re-sorted before every index; the index then reads the re-sorted list.
      std::ranges::stable_sort(desks, {}, [](const auto& h) { return MemberCount(h); });
      // Resolved again because the routine may just have come back from a pause, during which the
      // manager can be destroyed.
      m = self.Get();
      if (m == nullptr) co_return;
      CashDeskController* desk = desks[i].Get();
      if (desk == nullptr || desk->GetQueueManager() == nullptr || !desk->GetQueueManager()->IsLastIndexAvailable())
        continue;
      // Picks by process status, unlike the other two routines: a customer on a standing slot has
      // no earlier station whose stage or ready flag could be tested.
      const std::vector<RestaurantCustomerBehaviour*> ready = m->Customers([](const RestaurantCustomerBehaviour& c) {
        return c.CurrentRestaurantProcessStatus() == RestaurantProcessStatus::InStandingArea && PatienceLeft(c);
      });
      if (ready.empty()) continue;
      const TakenPassenger taken(ready.front()->GetPassengerController());
      // Plain pointers must not be carried over the wait below. Desk and passenger are kept in
      // holders that are asked again afterwards, and either may then be null.
      const engine::Handle<CashDeskController> chosenDesk = desks[i];
      // The whole routine sleeps here, so hand-overs to the desks follow one another. If three
      // desks each get a customer in one pass, that pass takes 1.5 to 3 s of real time, plus the
      // pause at its end.
      co_yield engine::WaitForSecondsRealtime(m->GetWorld().Rng().Range(kMinEnqueueWait, kMaxEnqueueWait));
      m = self.Get();
      if (m == nullptr) co_return;
      desk = chosenDesk.Get();
      PassengerController* passenger = taken.Get();
      RestaurantCustomerBehaviour* customer =
          passenger != nullptr ? passenger->GetRestaurantCustomerBehaviour() : nullptr;
      // The free index is asked for now and not before the wait, because the queue may have moved
      // in the meantime.
      if (desk != nullptr && customer != nullptr)
        m->RegisterToAnyQueue(*desk, *customer, desk->GetQueueManager()->GetFirstAvailableIndex());
      // The first hand-over ever (accepted or not) shows the restaurant's first customer.
      if (!PlayerData::Instance().FirstCustomerShown()) {
        // Set before the camera is looked up, so the shot is tried once, even when there is no
        // camera or the customer is gone.
        PlayerData::Instance().SetFirstCustomerShown(true);
        if (CameraManager* camera = CameraManager::Instance(); camera != nullptr && customer != nullptr)
          camera->SetTutorialVCamTarget(&customer->GetTransform(), kFirstCustomerShot, false);
      }
    }
    m = self.Get();
    if (m == nullptr) co_return;
    if (++passes >= kPassesPerRebuild) {
      desks = Activated(m->_cashDeskControllers);
      passes = 0;
    }
    // Suspends on every round, even with no open desk; without it the endless loop would never
    // give control back.
    co_yield engine::WaitForSeconds(kPassPause);
  }
}

engine::Routine RestaurantManager::KitchenRoutine(engine::Handle<RestaurantManager> self) {
  RestaurantManager* m = self.Get();
  if (m == nullptr) co_return;
  std::vector<engine::Handle<KitchenController>> kitchens = Activated(m->_kitchenControllers);
  int passes = 0;
  // The manager is resolved once per pass. That is enough because, unlike in CashDeskRoutine,
  // nothing suspends inside the pass; a null ends the routine.
  while ((m = self.Get()) != nullptr) {
    for (std::size_t i = 0; i < kitchens.size(); ++i) {
      // Shortest queue first, with ties in their previous order. At index 0, kitchens holding 2, 0
      // and 1 customers are read as 0, 1, 2, so the empty one is tried first.
      std::ranges::stable_sort(kitchens, {}, [](const auto& h) { return MemberCount(h); });
      KitchenController* kitchen = kitchens[i].Get();
      if (kitchen == nullptr || kitchen->GetQueueManager() == nullptr ||
          !kitchen->GetQueueManager()->IsLastIndexAvailable())
        continue;
      const std::vector<RestaurantCustomerBehaviour*> ready =
          m->Customers([](const RestaurantCustomerBehaviour& c) { return ReadyAfter(c, RestaurantStage::CashDesk); });
      // Asked anew for every kitchen, because RegisterToAnyQueue lowers the ready flag of a
      // customer it placed, and the next kitchen then gets the next one.
      if (ready.empty()) continue;
      m->RegisterToAnyQueue(*kitchen, *ready.front(), kitchen->GetQueueManager()->GetFirstAvailableIndex());
    }
    if (++passes >= kPassesPerRebuild) {
      kitchens = Activated(m->_kitchenControllers);
      passes = 0;
    }
    co_yield engine::WaitForSeconds(kPassPause);
  }
}

engine::Routine RestaurantManager::TableRoutine(engine::Handle<RestaurantManager> self) {
  RestaurantManager* m = self.Get();
  if (m == nullptr) co_return;
  std::vector<engine::Handle<TableController>> tables = Activated(m->_tableControllers);
  int passes = 0;
  while ((m = self.Get()) != nullptr) {
    // Tables are not sorted by load: they are tried in list order, and each gets at most one
    // customer per pass, however many seats are free.
    for (const auto& h : tables) {
      TableController* table = h.Get();
      if (table == nullptr || !table->IsThereAvailableSeat()) continue;
      const std::vector<RestaurantCustomerBehaviour*> ready =
          m->Customers([](const RestaurantCustomerBehaviour& c) { return ReadyAfter(c, RestaurantStage::Kitchen); });
      if (ready.empty() || ready.front()->GetPassengerController() == nullptr) continue;
      table->SitPassenger(*ready.front()->GetPassengerController());
    }
    if (++passes >= kPassesPerRebuild) {
      tables = Activated(m->_tableControllers);
      passes = 0;
    }
    co_yield engine::WaitForSeconds(kPassPause);
  }
}

// The single test for "staffed" behind the hiring answers and the head count, so that they agree
// with each other.
bool RestaurantManager::HasWorker(const BuildingControllerBase& building) {
  return building.IsEmployeeOnProcessing(true, false);
}

// With 5 open tables and 2 staffed the answer is true; with 3 staffed it is false because of the
// limit; with 2 open and 2 staffed it is false because no open table is left over.
bool RestaurantManager::CanHireJanitor() const {
  int staffed = 0;
  int opened = 0;
  for (const auto& h : _tableControllers) {
    const TableController* t = h.Get();
    if (t == nullptr) continue;
    if (HasWorker(*t)) ++staffed;
    if (t->IsActivated) ++opened;
  }
  return staffed < opened && staffed < kMaxJanitors;
}

// The argument selects just the set of roles; the stations examined are this restaurant's own.
// None means that no open station lacks a worker, or that the kind has no roles.
EmployeeType RestaurantManager::GetEmployeeNeededType(RestaurantType restaurantType) const {
  const std::optional<Roles> roles = RolesOf(restaurantType);
  if (!roles) return EmployeeType::None;
  EmployeeType needed = EmployeeType::None;
  // Later steps overwrite earlier ones: a cash desk wins over a kitchen, a kitchen over a cleaner.
  for (const auto& h : _tableControllers)
    if (h.Get() != nullptr && h.Get()->IsActivated && CanHireJanitor()) needed = roles->cleaner;
  for (const auto& h : _kitchenControllers)
    if (h.Get() != nullptr && h.Get()->IsActivated && !HasWorker(*h.Get())) needed = roles->kitchen;
  for (const auto& h : _cashDeskControllers)
    if (h.Get() != nullptr && h.Get()->IsActivated && !HasWorker(*h.Get())) needed = roles->cashDesk;
  return needed;
}

namespace {
enum class StationKind { Kitchen, CashDesk, Table, None };
// Drops the burger or coffee part of a role and keeps the kind of station. Roles from outside a
// restaurant give None.
StationKind KindOfRole(EmployeeType role) {
  switch (role) {
    case EmployeeType::BurgerKitchenEmployee:
    case EmployeeType::CoffeeKitchenEmployee: return StationKind::Kitchen;
    case EmployeeType::BurgerCashDeskEmployee:
    case EmployeeType::CoffeeCashDeskEmployee: return StationKind::CashDesk;
    case EmployeeType::BurgerCleanerEmployee:
    case EmployeeType::CoffeeCleanerEmployee: return StationKind::Table;
    default: break;
  }
  return StationKind::None;
}
}  // namespace

BuildingControllerBase* RestaurantManager::CanHireEmployeeBuildings(RestaurantType restaurantType,
                                                                    EmployeeType employeeType) const {
  const std::optional<Roles> roles = RolesOf(restaurantType);
  // A role of the other kind is turned away here, since KindOfRole below no longer tells them
  // apart: a coffee kitchen role asked for with Burger gives null.
  if (!roles || (employeeType != roles->kitchen && employeeType != roles->cashDesk && employeeType != roles->cleaner))
    return nullptr;
  auto firstFree = [](const auto& stations) -> BuildingControllerBase* {
    for (const auto& h : stations)
      if (h.Get() != nullptr && h.Get()->IsActivated && !HasWorker(*h.Get())) return h.Get();
    return nullptr;
  };
  switch (KindOfRole(employeeType)) {
    case StationKind::Kitchen: return firstFree(_kitchenControllers);
    case StationKind::CashDesk: return firstFree(_cashDeskControllers);
    // The limit comes first: with 4 open tables and 3 of them staffed the answer is null, although
    // the fourth has no worker.
    case StationKind::Table: return CanHireJanitor() ? firstFree(_tableControllers) : nullptr;
    case StationKind::None: break;
  }
  return nullptr;
}

// Asks with this restaurant's own kind, so a foreign role yields an empty list. The list never
// holds more than one building, the first free one.
std::vector<BuildingControllerBase*> RestaurantManager::CanHireEmployeeBuildings(EmployeeType role) {
  BuildingControllerBase* building = CanHireEmployeeBuildings(_restaurantType, role);
  if (building == nullptr) return {};
  return {building};
}

bool RestaurantManager::CanHireEmployee(EmployeeType employeeType) const {
  const StationKind kind = KindOfRole(employeeType);
  // Past this check the role is one of the six restaurant roles, so whatever is not a burger role
  // below must be a coffee role.
  if (kind == StationKind::None) return false;
  // The restaurant's own kind is not compared with the role.
  const RestaurantType typeOfRole = employeeType == EmployeeType::BurgerKitchenEmployee ||
                                            employeeType == EmployeeType::BurgerCashDeskEmployee ||
                                            employeeType == EmployeeType::BurgerCleanerEmployee
                                        ? RestaurantType::Burger
                                        : RestaurantType::Coffee;
  return CanHireEmployeeBuildings(typeOfRole, employeeType) == nullptr;
}

// Counts staffed stations, not people, and a closed station with a worker counts too.
int RestaurantManager::GetNumberOfEmployeeCountOnRestaurant() const {
  int n = 0;
  auto count = [&n](const auto& stations) {
    for (const auto& h : stations)
      if (h.Get() != nullptr && HasWorker(*h.Get())) ++n;
  };
  count(_kitchenControllers);
  count(_cashDeskControllers);
  count(_tableControllers);
  return n;
}

// Sorts a local list of pointers, so _tableControllers keeps its order for the other methods.
// Tables at equal distance stay in list order, and dirt is tested only after sorting, so the first
// dirty table met is the nearest.
TableController* RestaurantManager::TryGetDirtyTable(const engine::Vector3* from) const {
  std::vector<TableController*> tables;
  for (const auto& h : _tableControllers)
    if (h.Get() != nullptr) tables.push_back(h.Get());
  if (from != nullptr) {
    const engine::Vector3 p = *from;
    std::ranges::stable_sort(tables, {}, [p](const TableController* t) {
      return engine::Vector3::Distance(t->GetTransform().Position(), p);
    });
  }
  for (TableController* t : tables)
    if (t->IsTableDirty()) return t;
  return nullptr;
}

// Exposes the configured kinds on top of the base fields. Stations are left out because Awake
// finds them among the children.
void RestaurantManager::VisitFields(engine::FieldVisitor& v) {
  BuildingManager::VisitFields(v);
  engine::Field(v, "_restaurantType", _restaurantType);
  engine::Field(v, "_restaurantBubbleType", _restaurantBubbleType);
}

}  // namespace airport
