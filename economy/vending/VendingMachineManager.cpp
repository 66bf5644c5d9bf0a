/*
 * Parks passengers on free standing slots, then feeds them one by one into the queues of the
 * opened machines. RegisterPassenger puts a customer on a slot and in the shared customer list; a
 * looping routine picks waiting customers from that list and hands them to RegisterToAnyQueue,
 * which also starts the turn toward the machine. Awake must run before the delayed call made in
 * Start, since it builds the routine key and the machine list that the call uses. Whatever lives
 * across a wait is held as a handle and looked up again afterwards.
 */
#include "economy/vending/VendingMachineManager.h"

#include <algorithm>

#include "airport/game/InGameController.h"
#include "airport/stages/QueueManager.h"
#include "characters/passengers/PassengerController.h"
#include "characters/passengers/PassengerMovementController.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/PathAgent.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/routines/CoroutineController.h"
#include "foundation/startup/GeneralEngineDataUtility.h"
#include "playerdata/GameConfig.h"

namespace airport {

namespace {
constexpr float kStartDelay = 0.1f;  // real seconds from the start to the switch being read
// The list of opened machines is renewed after five passes, so a newly opened machine is noticed
// after at least 5 x 0.1 = 0.5 s, and later when passes include customer waits.
constexpr int kPassesPerRebuild = 5;
constexpr double kPass = 0.1;

// Returns handles rather than pointers because the routine keeps the result across its waits,
// during which a machine may be destroyed.
std::vector<engine::Handle<VendingMachineController>> Activated(
    const std::vector<engine::Handle<VendingMachineController>>& all) {
  std::vector<engine::Handle<VendingMachineController>> out;
  for (const auto& h : all)
    if (const VendingMachineController* m = h.Get(); m != nullptr && m->IsActivated) out.push_back(h);
  return out;
}
}  // namespace

void VendingMachineManager::Awake() {
  // The new guid gives each manager its own key; with a shared one, stopping one manager's routine
  // would stop another's.
  _checkAvailablePlaceInVendingMachineRoutineKey =
      "_checkAvailablePlaceInVendingMachineRoutineKey" + GetWorld().NewGuid();
  _vendingMachineControllers.clear();
  for (VendingMachineController* m : GetGameObject().GetComponentsInChildren<VendingMachineController>(true))
    _vendingMachineControllers.emplace_back(m);
}

void VendingMachineManager::Start() {
  engine::Handle<VendingMachineManager> self = this;
  // The lambda holds a handle, not `this`, since the manager may be gone when the delay ends.
  engine::TweenSystem::Of(GetWorld()).DelayedCall(kStartDelay, [self] {
    VendingMachineManager* m = self.Get();
    if (m == nullptr) return;
    if (!GameConfig::VendingMachineEnabled()) {
      for (VendingMachineController* machine : m->VendingMachineControllers())
        machine->GetGameObject().SetActive(false);
      return;
    }
    const std::string& key = m->_checkAvailablePlaceInVendingMachineRoutineKey;
    // Stops a routine still running under this key first, so that two loops never hand out the
    // same customers.
    if (CoroutineController::IsCoroutineRunning(key)) CoroutineController::StopCoroutine(key);
    CoroutineController::StartCoroutine(CheckAvailablePlaceInVendingMachineRoutine(self), key);
  });
}

void VendingMachineManager::OnEnable() {
  engine::Handle<VendingMachineManager> self = this;
  _levelDisposed = InGameController::LevelDisposed.Add(*this, [self] {
    if (VendingMachineManager* m = self.Get()) m->Dispose();
  });
}

void VendingMachineManager::OnDisable() { _levelDisposed.Disconnect(); }

// Stops only the feeding routine; the customer list and the machine list stay as they are.
void VendingMachineManager::Dispose() {
  const std::string& key = _checkAvailablePlaceInVendingMachineRoutineKey;
  if (CoroutineController::IsCoroutineRunning(key)) CoroutineController::StopCoroutine(key);
}

// Skips machines that no longer exist. The pointers are for immediate use and must not be kept
// across a routine's wait.
std::vector<VendingMachineController*> VendingMachineManager::VendingMachineControllers() const {
  std::vector<VendingMachineController*> out;
  for (const auto& h : _vendingMachineControllers)
    if (VendingMachineController* m = h.Get()) out.push_back(m);
  return out;
}

// Keeps the order of registration, which makes the routine's first match the customer who has been
// parked longest.
std::vector<RestaurantCustomerBehaviour*> VendingMachineManager::Customers() const {
  std::vector<RestaurantCustomerBehaviour*> out;
  for (const auto& h : _restaurantCustomers)
    if (RestaurantCustomerBehaviour* c = h.Get()) out.push_back(c);
  return out;
}

bool VendingMachineManager::IsThereAvailablePlaceInVendingMachine() const {
  if (!GetGameObject().ActiveInHierarchy() || !GameConfig::VendingMachineEnabled()) return false;
  const std::vector<VendingMachineController*> machines = VendingMachineControllers();
  // One machine must be both opened and active in the scene; with no machines at all the answer is
  // false.
  if (!std::ranges::any_of(machines, [](const VendingMachineController* m) {
        return m->IsActivated && m->GetGameObject().ActiveInHierarchy();
      }))
    return false;
  const StandingAreaManager* standing = _standingAreaManager.Get();
  return standing != nullptr && standing->IsThereAvailablePlaceInAnyArea();
}

void VendingMachineManager::RegisterPassenger(PassengerController& passengerController) {
  passengerController.SetProcessStatus(ProcessStatus::Outside);
  RestaurantCustomerBehaviour* customer = passengerController.GetComponent<RestaurantCustomerBehaviour>();
  StandingAreaManager* standing = _standingAreaManager.Get();
  StandingArea* area = nullptr;
  const std::optional<IndexVector3Pair> slot =
      standing != nullptr ? standing->GetFirstAvailablePlaceInAreas(area) : std::nullopt;
  // All three are checked before the list grows, so it never gains a customer without a standing
  // slot.
  if (!slot || area == nullptr || customer == nullptr) return;
  _restaurantCustomers.emplace_back(customer);
  // The routine looks at status, not arrival, so a customer can be chosen while still walking to
  // this slot.
  if (auto* movement = passengerController.GetPassengerMovementController()) movement->MoveToPoint(slot->vectorDatum);
  (void)customer->SetProcessStatus(RestaurantProcessStatus::InStandingArea, area, slot);
}

void VendingMachineManager::RegisterToAnyQueue(BuildingControllerBase& building,
                                               RestaurantCustomerBehaviour& customerBehaviour,
                                               std::optional<IndexVector3Pair> availablePointOnActiveBuildingsQueue) {
  QueueManager* queue = building.GetQueueManager();
  PassengerController* passenger = customerBehaviour.GetPassengerController();
  // Joining the queue comes first: when it is refused, the customer's status and standing slot are
  // still untouched and a later pass can try again.
  if (queue == nullptr || passenger == nullptr || !queue->TryEnqueue(passenger)) return;
  if (!customerBehaviour.SetProcessStatus(RestaurantProcessStatus::InQueue, queue,
                                          availablePointOnActiveBuildingsQueue)) {
    // The queue holds the passenger whatever its slot record says: never offer it twice.
    customerBehaviour.FreeUpCurrentPlace();
    // Recording the status without a slot takes the customer out of the InStandingArea group that
    // the routine searches.
    customerBehaviour.SetProcessStatus(RestaurantProcessStatus::InQueue);
  }
  building.RegisterPassengerToQueue(passenger);
  customerBehaviour.isReadyForNextRestaurantStage = false;
  StartCoroutine(FaceMachineRoutine(passenger, &building));
}

engine::Routine VendingMachineManager::FaceMachineRoutine(engine::Handle<PassengerController> passenger,
                                                          engine::Handle<BuildingControllerBase> machine) {
  while (true) {
    const PassengerController* p = passenger.Get();
    if (p == nullptr || !machine) co_return;
    const PassengerMovementController* movement = p->GetPassengerMovementController();
    const engine::PathAgent* agent = movement != nullptr ? movement->Agent() : nullptr;
    if (agent == nullptr) co_return;
    // Tested before the yield, so a passenger already at the end of the path turns without losing
    // a frame.
    if (agent->ReachedEndOfPath()) break;
    co_yield engine::EndOfFrame();
  }
  PassengerController* p = passenger.Get();
  BuildingControllerBase* m = machine.Get();
  if (p == nullptr || m == nullptr) co_return;
  // With the machine at (3, 1, 5) and the passenger at (1, 0, 5) this is (2, 1, 0), flattened to
  // (2, 0, 0), so the passenger turns to face along +x.
  engine::Vector3 toward = m->GetTransform().Position() - p->GetTransform().Position();
  toward.y = 0;  // about the vertical axis only
  // A zero vector gives no direction to look in, as when the machine is straight above or below.
  if (toward.x == 0 && toward.z == 0) co_return;
  engine::TweenRotate(p->GetTransform(), engine::Quaternion::LookRotation(toward), GeneralEngineDataUtility::DeltaTime);
}

void VendingMachineManager::RemoveFromCustomers(RestaurantCustomerBehaviour& customer) {
  // Handles of destroyed customers are swept out in the same pass; a customer not on the list
  // changes nothing.
  std::erase_if(_restaurantCustomers,
                [&customer](const auto& h) { return h.Get() == nullptr || h.Get() == &customer; });
}

engine::Routine VendingMachineManager::CheckAvailablePlaceInVendingMachineRoutine(
    engine::Handle<VendingMachineManager> self) {
  VendingMachineManager* m = self.Get();
  if (m == nullptr) co_return;
  std::vector<engine::Handle<VendingMachineController>> activated = Activated(m->_vendingMachineControllers);
  int passes = 0;
  while (true) {
    for (std::size_t i = 0; i < activated.size(); ++i) {
      // Sorted again for each index because a placement changes the counts. Queues A2, B0, C1 give
      // B, C, A; once B gets a customer the counts are 1, 1, 2, the stable sort keeps that order,
      // and index 1 serves C.
      std::ranges::stable_sort(activated, std::less<>{}, [](const engine::Handle<VendingMachineController>& h) {
        const VendingMachineController* machine = h.Get();
        const QueueManager* queue = machine != nullptr ? machine->GetQueueManager() : nullptr;
        // A machine that is gone or has no queue gets 1073741824 and sorts behind the real queues.
        return queue != nullptr ? queue->GetCurrentQueueMemberCount() : 1 << 30;
      });
      if ((m = self.Get()) == nullptr) co_return;
      const VendingMachineController* machine = activated[i].Get();
      const QueueManager* queue = machine != nullptr ? machine->GetQueueManager() : nullptr;
      if (queue == nullptr || !queue->IsThereAvailablePlace()) continue;
      RestaurantCustomerBehaviour* ready = nullptr;
      for (RestaurantCustomerBehaviour* c : m->Customers()) {
        const PassengerController* p = c->GetPassengerController();
        if (p != nullptr && !p->IsPatienceRunOut() &&
            c->CurrentRestaurantProcessStatus() == RestaurantProcessStatus::InStandingArea) {
          ready = c;
          break;
        }
      }
      if (ready == nullptr) continue;
      // Pointers may dangle after the wait below, so the choice is carried over as handles.
      const engine::Handle<RestaurantCustomerBehaviour> chosen = ready;
      const engine::Handle<VendingMachineController> target = activated[i];
      const float wait = m->GetWorld().Rng().Range(0.5f, 1.0f);
      // Each placement has its own wait of 0.5 to 1 s, so a pass that serves three machines takes
      // 1.5 to 3 s.
      co_yield engine::WaitForSecondsRealtime(wait);
      if ((m = self.Get()) == nullptr) co_return;
      VendingMachineController* building = target.Get();
      RestaurantCustomerBehaviour* customer = chosen.Get();
      if (building == nullptr || customer == nullptr || !customer->GetGameObject().ActiveInHierarchy()) continue;
      const QueueManager* q = building->GetQueueManager();
      // The free place is asked for after the wait, since the queue may have changed meanwhile;
      // TryEnqueue still has the last word.
      m->RegisterToAnyQueue(*building, *customer, q != nullptr ? q->GetFirstAvailableIndex() : std::nullopt);
    }
    if ((m = self.Get()) == nullptr) co_return;
    if (++passes >= kPassesPerRebuild) {
      activated = Activated(m->_vendingMachineControllers);
      passes = 0;
    }
    // The `continue` paths above can skip the customer wait, so this yield is what keeps an idle
    // pass from looping forever within one frame.
    co_yield engine::WaitForSeconds(kPass);
  }
}

// Only the setup is visited; machines are collected in Awake and customers arrive during play.
void VendingMachineManager::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_standingAreaManager", _standingAreaManager);
  engine::Field(v, "StageType", _stageType);
}

}  // namespace airport
