/*
 * Leads a store's customers from the standing area to a shelf queue and on to a cash desk queue.
 * RegisterPassenger lists a passenger and gives it a standing slot; two endless routines then pick
 * candidates from that shared list and place them through PutIntoQueue. The customer's ready flag,
 * cleared on joining a queue and set by TransferPassengerToNextStoreStage, holds back the move to
 * a desk. Awake has to run before Start, because it makes the keys the routines are started and
 * stopped by. The staffing and stock queries read the same shelves and desks.
 */
#include "economy/stores/StoreManager.h"

#include <algorithm>

#include "airport/stages/QueueManager.h"
#include "airport/stages/StandingAreaManager.h"
#include "characters/feedback/CustomerBubbleBehaviour.h"
#include "characters/passengers/PassengerController.h"
#include "characters/passengers/PassengerMovementController.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "economy/stores/ShelfController.h"
#include "economy/stores/StoreController.h"
#include "economy/stores/StoreCustomerBehaviour.h"
#include "economy/stores/StoreWarehouseShelfController.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "foundation/routines/CoroutineController.h"
#include "foundation/routines/StopCoroutineIfRunning.h"
#include "foundation/startup/GeneralEngineDataUtility.h"
#include "playerdata/PlayerData.h"
#include "ui/camera/CameraManager.h"

namespace airport {

namespace {
// A building opened while a routine runs joins its working list at the next rebuild, at most five
// passes later.
constexpr int kPassesPerRebuild = 5;
constexpr int kMaxShelfEmployees = 3;
constexpr float kFirstCustomerShot = 3.0f;  // real seconds the camera follows the first customer

// Skips handles whose object is gone and keeps the order. The raw pointers are meant for immediate
// use, not for keeping across a routine's wait.
template <class T>
std::vector<T*> Alive(const std::vector<engine::Handle<T>>& handles) {
  std::vector<T*> out;
  for (const auto& h : handles)
    if (T* t = h.Get()) out.push_back(t);
  return out;
}

// Returns handles rather than pointers because the routines keep the result across waits, during
// which a building may disappear.
template <class T>
std::vector<engine::Handle<T>> Activated(const std::vector<engine::Handle<T>>& handles) {
  std::vector<engine::Handle<T>> out;
  for (const auto& h : handles)
    if (const T* t = h.Get(); t != nullptr && t->IsActivated) out.push_back(h);
  return out;
}

struct Roles {
  EmployeeType shelf;
  EmployeeType desk;
};
// On false `roles` is left unwritten, so a caller has to test the result before reading it.
bool RolesOf(StoreType storeType, Roles& roles) {
  switch (storeType) {
    case StoreType::Cloth:
      roles = {EmployeeType::ClothingStoreShelfEmployee, EmployeeType::ClothingStoreCashDeskEmployee};
      return true;
    case StoreType::FreeShop:
      roles = {EmployeeType::FreeShopShelfEmployee, EmployeeType::FreeShopCashDeskEmployee};
      return true;
  }
  return false;
}

bool Unstaffed(const BuildingControllerBase& b) { return b.IsActivated && !b.IsEmployeeOnProcessing(true, false); }
}  // namespace

// Beyond the base part only the store type is copied. Shelves, desks and routine keys belong to
// one instance and are made by the copy's own Awake and Start.
StoreManager::StoreManager(const StoreManager& other) : BuildingManager(other), _storeType(other._storeType) {}

void StoreManager::Awake() {
  BuildingManager::Awake();
  engine::World& w = GetWorld();
  // The fresh id keeps the keys of two stores apart. Start overrides a routine that already runs
  // under its key, so with a shared key the second store would replace the first one's routine.
  _checkAvailablePlaceShelfRoutineKey = "_checkAvailablePlaceShelfRoutineKey" + w.NewGuid();
  _checkAvailablePlaceInCashDeskRoutineKey = "_checkAvailablePlaceInCashDeskRoutineKey" + w.NewGuid();
  _storeController = GetComponent<StoreController>();
  _cashDeskControllers.clear();
  for (StoreCashDeskController* d : GetGameObject().GetComponentsInChildren<StoreCashDeskController>(true))
    _cashDeskControllers.emplace_back(d);
  _storages.clear();
  for (StoreWarehouseShelfController* s : GetGameObject().GetComponentsInChildren<StoreWarehouseShelfController>(true))
    _storages.emplace_back(s);
}

void StoreManager::Start() {
  // The base start is not run: the stage routines never run for a store.
  _shelfControllers.clear();
  for (ShelfController* s : GetGameObject().GetComponentsInChildren<ShelfController>(true))
    _shelfControllers.emplace_back(s);
  CoroutineController::StartCoroutine(CheckAvailablePlaceShelfRoutine(this), _checkAvailablePlaceShelfRoutineKey,
                                      /*overrideIfExists=*/true);
  CoroutineController::StartCoroutine(CheckAvailablePlaceInCashDeskRoutine(this),
                                      _checkAvailablePlaceInCashDeskRoutineKey, /*overrideIfExists=*/true);
}

void StoreManager::Dispose() {
  StopCoroutineIfRunning(_checkAvailablePlaceShelfRoutineKey);
  StopCoroutineIfRunning(_checkAvailablePlaceInCashDeskRoutineKey);
  BuildingManager::Dispose();
}

// Turns down every building, whatever its type; shelves, desks and storages are collected by this
// class itself in Awake and Start.
bool StoreManager::PassesBuildingFilter(const BuildingControllerBase& building) const {
  (void)building;
  return false;
}

std::vector<ShelfController*> StoreManager::ShelfControllers() const { return Alive(_shelfControllers); }
std::vector<StoreCashDeskController*> StoreManager::CashDeskControllers() const { return Alive(_cashDeskControllers); }
std::vector<StoreWarehouseShelfController*> StoreManager::Storages() const { return Alive(_storages); }

std::vector<StoreCustomerBehaviour*> StoreManager::StoreCustomers() const {
  std::vector<StoreCustomerBehaviour*> out;
  for (const Customer& c : _storeCustomers)
    if (StoreCustomerBehaviour* s = c.customer.Get()) out.push_back(s);
  return out;
}

bool StoreManager::IsStoreActive() const {
  const StoreController* store = _storeController.Get();
  return store != nullptr && store->IsActivated;
}

bool StoreManager::CanServe() const {
  // Shelves are gathered at the start; before it the manager's own children are looked at.
  const std::vector<ShelfController*> shelves =
      _shelfControllers.empty() ? GetGameObject().GetComponentsInChildren<ShelfController>(true) : ShelfControllers();
  const auto opened = [](const BuildingControllerBase* b) { return b->IsActivated; };
  // All three have to be open: an active store with an opened shelf but no opened desk cannot
  // serve, as its customers could never pay.
  return IsStoreActive() && std::ranges::any_of(shelves, opened) && std::ranges::any_of(CashDeskControllers(), opened);
}

void StoreManager::RegisterPassenger(PassengerController& passenger) {
  StoreCustomerBehaviour* customer = passenger.GetComponent<StoreCustomerBehaviour>();
  if (customer == nullptr) {
    engine::Debug::LogError("StoreManager '" + GetGameObject().Name() + "': passenger '" +
                            passenger.GetGameObject().Name() + "' has no StoreCustomerBehaviour; not taken in");
    return;
  }
  // Set on intake, before the slot search, so it holds for a passenger that gets no slot as well.
  customer->IsShopDone = true;
  passenger.SetTagsBitMask(PlayerData::Instance().TraversibleBitMask());
  passenger.SetProcessStatus(ProcessStatus::Outside);
  StandingAreaManager* standing = GetStandingAreaManager();
  StandingArea* area = nullptr;
  const std::optional<IndexVector3Pair> slot =
      standing != nullptr ? standing->GetFirstAvailablePlaceInAreas(area) : std::nullopt;
  // Only a passenger with a slot is listed, since Candidates recognises new arrivals by their
  // InStandingArea status.
  if (!slot || area == nullptr) return;
  engine::Handle<StoreManager> self = this;
  Customer entry;
  entry.customer = customer;
  // The subscription is stored beside the customer in the list entry. The callback goes through a
  // handle, so patience running out after the manager is gone has no effect here.
  entry.patience = passenger.PassengerPatienceRunOutPropagation.Add(*this, [self](PassengerController& p) {
    if (StoreManager* m = self.Get()) m->RemovePassenger(p);
  });
  _storeCustomers.push_back(std::move(entry));
  if (auto* movement = passenger.GetPassengerMovementController()) movement->MoveToPoint(slot->vectorDatum);
  (void)customer->SetProcessStatus(StoreProcessStatus::InStandingArea, area, slot);
}

// Also sweeps out entries whose customer no longer exists. A passenger without the store part
// gives a null `customer`, which matches just those dead entries. Only the list changes; the
// customer's status and place stay as they are.
void StoreManager::RemovePassenger(PassengerController& passenger) {
  const StoreCustomerBehaviour* customer = passenger.GetComponent<StoreCustomerBehaviour>();
  std::erase_if(_storeCustomers,
                [customer](const Customer& c) { return c.customer.Get() == nullptr || c.customer.Get() == customer; });
}

void StoreManager::RemoveCustomerFromStore(StoreCustomerBehaviour& customer) {
  if (PassengerController* passenger = customer.GetPassengerController()) RemovePassenger(*passenger);
}

// Only lifts the flag that Candidates tests for a cash desk; the move itself happens in a later
// pass of the desk routine.
void StoreManager::TransferPassengerToNextStoreStage(StoreCustomerBehaviour& customer) {
  customer.isReadyForNextStoreStage = true;
}

bool StoreManager::IsThereAvailablePlaceInCashDesks() const {
  return std::ranges::any_of(CashDeskControllers(), [](const StoreCashDeskController* d) {
    const QueueManager* queue = d->GetQueueManager();
    return queue != nullptr && queue->IsThereAvailablePlace();
  });
}

// Keeps the order of the list, so the front candidate is the one taken in earliest. Customers
// whose patience has run out are passed over even if they are still listed.
std::vector<StoreCustomerBehaviour*> StoreManager::Candidates(bool forCashDesk) const {
  std::vector<StoreCustomerBehaviour*> out;
  for (StoreCustomerBehaviour* c : StoreCustomers()) {
    const PassengerController* p = c->GetPassengerController();
    if (p == nullptr || p->IsPatienceRunOut()) continue;
    // The ready flag alone would not do for a desk, because it starts out true: the stage has to
    // be Shelf too, or a customer could reach a desk without having been at a shelf.
    const bool wanted = forCashDesk ? c->CurrentStoreStage() == StoreStage::Shelf && c->isReadyForNextStoreStage
                                    : c->CurrentStoreProcessStatus() == StoreProcessStatus::InStandingArea;
    if (wanted) out.push_back(c);
  }
  return out;
}

bool StoreManager::PutIntoQueue(BuildingControllerBase& building, StoreCustomerBehaviour& customer) {
  QueueManager* queue = building.GetQueueManager();
  PassengerController* passenger = customer.GetPassengerController();
  // Enqueueing comes before any change to the customer, so a refusal leaves its flag and status
  // alone and it remains a candidate for the next building.
  if (queue == nullptr || passenger == nullptr || !queue->TryEnqueue(passenger)) return false;
  // Without this, a customer at stage Shelf would be offered to the cash desks while it still
  // waits in the queue.
  customer.isReadyForNextStoreStage = false;
  if (!customer.SetProcessStatus(StoreProcessStatus::InQueue, queue, queue->GetFirstAvailableIndex())) {
    // The queue holds the passenger whatever its slot record says: never offer it twice.
    if (customer.CurrentStoreProcessStatus() == StoreProcessStatus::InStandingArea) customer.FreeUpCurrentPlace();
    // The status-only form releases no slot, hence the freeing just before it. If the status
    // stayed InStandingArea, the shelf routine would pick the same customer again.
    customer.SetProcessStatus(StoreProcessStatus::InQueue);
  }
  return true;
}

// Both routines call this after a successful placement, and the first one to do so wins. The flag
// is stored before the camera is looked up, so the shot is used up even when there is no camera
// manager.
void StoreManager::ShowFirstCustomer(StoreCustomerBehaviour& customer) {
  PlayerData& data = PlayerData::Instance();
  if (data.FirstCustomerShown()) return;
  data.SetFirstCustomerShown(true);
  if (CameraManager* camera = CameraManager::Instance())
    camera->SetTutorialVCamTarget(&customer.GetTransform(), kFirstCustomerShot, false);
}

engine::Routine StoreManager::CheckAvailablePlaceShelfRoutine(engine::Handle<StoreManager> self) {
  StoreManager* m = self.Get();
  if (m == nullptr) co_return;
  // Read once, so the wait stays the same for the routine's whole life. A value of zero or less
  // gives one pass per frame instead.
  const double pass = GeneralEngineDataUtility::DeltaTime;
  std::vector<engine::Handle<ShelfController>> working = Activated(m->_shelfControllers);
  int passes = 0;
  // The manager is looked up again after every wait, and the routine ends by itself once it is
  // gone.
  while ((m = self.Get()) != nullptr) {
    for (std::size_t i = 0; i < working.size(); ++i) {
      // Best-stocked shelf first: stocks of 4, 9 and 0 are visited as 9, 4, 0, and a shelf that is
      // gone ranks as -1, behind an empty one. Sorting is repeated for each index, so `i` means
      // the i-th place in the order of that moment, and equal stocks keep their earlier order.
      std::ranges::stable_sort(working, std::greater<>{}, [](const engine::Handle<ShelfController>& h) {
        const ShelfController* s = h.Get();
        return s != nullptr ? s->StockCount() : -1;
      });
      ShelfController* shelf = working[i].Get();
      if (shelf == nullptr) continue;
      const QueueManager* queue = shelf->GetQueueManager();
      if (queue == nullptr || !queue->IsLastIndexAvailable()) continue;
      // Gathered anew for each shelf, because a customer placed a moment ago has left the standing
      // area and must not be picked twice. Each shelf gets at most one customer per index.
      const std::vector<StoreCustomerBehaviour*> candidates = m->Candidates(false);
      if (candidates.empty()) continue;
      StoreCustomerBehaviour& customer = *candidates.front();
      if (!m->PutIntoQueue(*shelf, customer)) continue;
      // Opened only after the queue has accepted the customer, so the bubble shows the good of the
      // shelf it really waits at.
      if (CustomerBubbleBehaviour* bubble = customer.GetCustomerBubbleBehaviour())
        bubble->EnableStoreItemCustomerBubble(shelf->ItemType());
      ShowFirstCustomer(customer);
    }
    if (++passes >= kPassesPerRebuild) {
      working = Activated(m->_shelfControllers);
      passes = 0;
    }
    co_yield pass > 0 ? engine::WaitForSeconds(pass) : engine::NextFrame();
  }
}

engine::Routine StoreManager::CheckAvailablePlaceInCashDeskRoutine(engine::Handle<StoreManager> self) {
  StoreManager* m = self.Get();
  if (m == nullptr) co_return;
  const double pass = GeneralEngineDataUtility::DeltaTime;
  std::vector<engine::Handle<StoreCashDeskController>> working = Activated(m->_cashDeskControllers);
  int passes = 0;
  while ((m = self.Get()) != nullptr) {
    for (std::size_t i = 0; i < working.size(); ++i) {
      // Shortest queue first, with a desk that is gone or has no queue pushed to the end by the
      // huge value. Lengths 3, 0 and 1 sort to 0, 1, 3; once the empty desk takes a customer the
      // next sort sees 1, 1, 3, and index 1 is the other desk with one customer.
      std::ranges::stable_sort(working, std::less<>{}, [](const engine::Handle<StoreCashDeskController>& h) {
        const StoreCashDeskController* d = h.Get();
        const QueueManager* queue = d != nullptr ? d->GetQueueManager() : nullptr;
        return queue != nullptr ? queue->GetCurrentQueueMemberCount() : 1 << 30;
      });
      StoreCashDeskController* desk = working[i].Get();
      if (desk == nullptr) continue;
      const QueueManager* queue = desk->GetQueueManager();
      if (queue == nullptr || !queue->IsLastIndexAvailable()) continue;
      const std::vector<StoreCustomerBehaviour*> candidates = m->Candidates(true);
      if (candidates.empty()) continue;
      StoreCustomerBehaviour& customer = *candidates.front();
      // No bubble is opened here, unlike at a shelf; a customer bound for a desk has already been
      // through the shelf stage.
      if (m->PutIntoQueue(*desk, customer)) ShowFirstCustomer(customer);
    }
    if (++passes >= kPassesPerRebuild) {
      working = Activated(m->_cashDeskControllers);
      passes = 0;
    }
    co_yield pass > 0 ? engine::WaitForSeconds(pass) : engine::NextFrame();
  }
}

bool StoreManager::CanHireShelfEmployee() const {
  int staffed = 0;
  int opened = 0;
  for (const ShelfController* s : ShelfControllers()) {
    if (s->IsEmployeeOnProcessing(true, false)) ++staffed;
    if (s->IsActivated) ++opened;
  }
  // The limit is the smaller of the opened shelves and three: 2 opened with 1 staffed allows a
  // hire, 5 opened with 3 staffed does not.
  return staffed < opened && staffed < kMaxShelfEmployees;
}

EmployeeType StoreManager::GetEmployeeNeededType(StoreType storeType) const {
  Roles roles{};
  if (!RolesOf(storeType, roles)) return EmployeeType::None;
  EmployeeType needed = EmployeeType::None;
  const std::vector<ShelfController*> shelves = ShelfControllers();
  if (std::ranges::any_of(shelves, [](const ShelfController* s) { return Unstaffed(*s); }) && CanHireShelfEmployee())
    needed = roles.shelf;
  const std::vector<StoreCashDeskController*> desks = CashDeskControllers();
  // Checked last so that it overwrites the shelf role: when both lack staff, the desk is asked for
  // first. Desks have no upper limit on staff.
  if (std::ranges::any_of(desks, [](const StoreCashDeskController* d) { return Unstaffed(*d); })) needed = roles.desk;
  return needed;
}

// Gives the first unstaffed building in gathered order. The role has to belong to the store type
// passed in, so Cloth with FreeShopCashDeskEmployee gives null.
BuildingControllerBase* StoreManager::CanHireEmployeeBuildings(StoreType storeType, EmployeeType employeeType) const {
  Roles roles{};
  if (!RolesOf(storeType, roles)) return nullptr;
  if (employeeType == roles.desk)
    for (StoreCashDeskController* d : CashDeskControllers())
      if (Unstaffed(*d)) return d;
  if (employeeType == roles.shelf && CanHireShelfEmployee())
    for (ShelfController* s : ShelfControllers())
      if (Unstaffed(*s)) return s;
  return nullptr;
}

// Counts staffed buildings, whether or not they are activated.
int StoreManager::GetNumberOfEmployeeCountOnRestaurant() const {
  int n = 0;
  for (const ShelfController* s : ShelfControllers())
    if (s->IsEmployeeOnProcessing(true, false)) ++n;
  for (const StoreCashDeskController* d : CashDeskControllers())
    if (d->IsEmployeeOnProcessing(true, false)) ++n;
  return n;
}

bool StoreManager::TryGetStockOutShelf(ShelfController*& shelf, const engine::Component* wanderEmployee) const {
  std::vector<ShelfController*> shelves = ShelfControllers();
  // Squared distance sorts the same way as distance and saves the root: offsets (3, 0, 4) and (6,
  // 0, 0) give 25 and 36, so the first shelf leads. Without an employee the gathered order stands.
  if (wanderEmployee != nullptr) {
    const engine::Vector3 from = wanderEmployee->GetTransform().Position();
    std::ranges::stable_sort(shelves, std::less<>{}, [from](const ShelfController* s) {
      return (s->GetTransform().Position() - from).SqrMagnitude();
    });
  }
  for (ShelfController* s : shelves) {
    // ProcessStartedForStack is only read here, so two calls in a row can return the same shelf
    // unless it is set in between. When no shelf fits, `shelf` keeps its old value and only the
    // result tells.
    if (s->IsActivated && s->RequiredStockCount() > 0 && !s->ProcessStartedForStack) {
      shelf = s;
      return true;
    }
  }
  return false;
}

// Shelves, desks, storages and routine keys are not listed, since Awake and Start build them anew.
void StoreManager::VisitFields(engine::FieldVisitor& v) {
  BuildingManager::VisitFields(v);
  engine::Field(v, "_storeType", _storeType);
}

}  // namespace airport
