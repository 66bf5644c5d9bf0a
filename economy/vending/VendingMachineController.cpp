/*
 * Serves passengers from a queue at a vending machine and refills its slots. Start launches two
 * routines that run side by side and meet only in the slots: one takes the front passenger, waits
 * for stock, hands over an item, spawns tickets and moves the passenger on; the other refills the
 * machine some time after it has sold out. Both hold the machine by handle and fetch it again
 * after waits, since it may be destroyed meanwhile. Dispose stops them by the keys made in Start.
 */
#include "economy/vending/VendingMachineController.h"

#include "airport/buildings/StageServing.h"
#include "airport/stages/BuildingManager.h"
#include "airport/stages/PipelineManager.h"
#include "airport/stages/QueueManager.h"
#include "characters/passengers/PassengerController.h"
#include "characters/passengers/TakenPassenger.h"
#include "economy/records/RemoteTunables.h"
#include "economy/restaurants/RestaurantCustomerBehaviour.h"
#include "economy/vending/VendingMachineManager.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "foundation/routines/CoroutineController.h"
#include "foundation/routines/StopCoroutineIfRunning.h"
#include "playerdata/GameConfig.h"

namespace airport {

namespace {
constexpr double kMainWait = 1.0;
constexpr int kTicketsPerCustomer = 2;

}  // namespace

// The routine keys and the manager are not copied; the copy's own Start sets them.
VendingMachineController::VendingMachineController(const VendingMachineController& other)
    : BuildingControllerBase(other), _vendingMachineSlots(other._vendingMachineSlots) {}

// Builds a new list in slot order, leaving out slots that are gone. The raw pointers are for
// immediate use and should not be kept across a routine's wait.
std::vector<VendingMachineSlotController*> VendingMachineController::VendingMachineSlots() const {
  std::vector<VendingMachineSlotController*> out;
  for (const auto& h : _vendingMachineSlots)
    if (VendingMachineSlotController* s = h.Get()) out.push_back(s);
  return out;
}

float VendingMachineController::RestockSeconds() {
  return static_cast<float>(RemoteTunables::SaneInt(GameConfig::VendingMachineRestockTime(), 1, 3600));
}

void VendingMachineController::InitializeSlots() {
  for (VendingMachineSlotController* s : VendingMachineSlots()) s->InitializeSlot();
}

void VendingMachineController::Initialize(bool currentStatus) {
  BuildingControllerBase::Initialize(currentStatus);
  InitializeSlots();
}

void VendingMachineController::Start() {
  _vendingMachineManager = GetGameObject().GetComponentInParent<VendingMachineManager>(true);
  engine::World& w = GetWorld();
  // The GUID gives each machine its own keys, so disposing of one does not stop another's
  // routines. The keys must exist before the routines start under them.
  _vendingMachineRoutineKey = "_vendingMachineRoutineKey" + w.NewGuid();
  _vendingMachineRestockRoutineKey = "_vendingMachineRestockRoutineKey" + w.NewGuid();
  InitializeSlots();
  CoroutineController::StartCoroutine(VendingMachineRoutine(this), _vendingMachineRoutineKey);
  CoroutineController::StartCoroutine(VendingMachineRestockRoutine(this), _vendingMachineRestockRoutineKey);
}

bool VendingMachineController::IsThereStock() const {
  for (const VendingMachineSlotController* s : VendingMachineSlots())
    if (s->IsSlotFull()) return true;
  return false;
}

void VendingMachineController::TakeItem(PassengerController& passengerController) {
  const std::vector<VendingMachineSlotController*> slots = VendingMachineSlots();
  // Sells from the last full slot backwards: with slots full, full, empty, the second is emptied.
  // With no full slot nothing happens.
  for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
    if (!(*it)->IsSlotFull()) continue;
    (*it)->EmptySlot();
    if (RestaurantCustomerBehaviour* customer = passengerController.GetComponent<RestaurantCustomerBehaviour>())
      customer->OnFoodCarrying((*it)->productType);
    return;
  }
}

void VendingMachineController::RestockMachine() {
  for (VendingMachineSlotController* s : VendingMachineSlots()) s->FillSlot();
}

void VendingMachineController::UpdateRestockTimer(float interval) {
  // With 0.25 left, an interval of 0.5 gives -0.25 and refills; the counter then restarts at the
  // full time and the overshoot is dropped.
  _machineRestockCounter -= interval;
  if (_machineRestockCounter > 0) return;
  RestockMachine();
  _machineRestockCounter = RestockSeconds();
}

void VendingMachineController::Dispose() {
  BuildingControllerBase::Dispose();
  StopCoroutineIfRunning(_vendingMachineRoutineKey);
  StopCoroutineIfRunning(_vendingMachineRestockRoutineKey);
}

engine::Routine VendingMachineController::VendingMachineRoutine(engine::Handle<VendingMachineController> self) {
  const double poll = BuildingControllerBase::PollSeconds();
  while (true) {
    VendingMachineController* m = self.Get();
    if (m == nullptr) co_return;
    // Tested only at the start of a round, so a customer already being served is finished first.
    // Once false, the routine ends rather than pausing.
    if (!m->ShouldStageProcessRoutineContinue) {
      co_yield engine::NextFrame();
      co_return;
    }
    PassengerController* front = nullptr;
    co_yield WaitForFrontOfQueue(self, static_cast<float>(poll), &front);
    // Coming back without a passenger ends the routine, not just this round.
    if (front == nullptr || (m = self.Get()) == nullptr) co_return;
    const TakenPassenger taken(front);
    m->CurrentProcessingPassenger = front;
    // The front customer waits for stock: test, then wait, until a test found some.
    bool stocked = false;
    do {
      m = self.Get();
      if (m == nullptr) co_return;
      stocked = m->IsThereStock();
      // The wait also follows a successful test, so the item is handed over one poll after stock
      // was seen.
      co_yield PollWait(static_cast<float>(poll));
    } while (!stocked && taken.Get() != nullptr);
    m = self.Get();
    if (m == nullptr) co_return;
    PassengerController* passenger = taken.Get();
    // The passenger vanished while waiting, so nothing is sold and the next front passenger is
    // awaited.
    if (passenger == nullptr) continue;
    m->TakeItem(*passenger);
    // Without the bulk behaviour the tickets are skipped with an error, but the passenger still
    // moves on.
    if (m->GetCollectibleBulkBehaviour() != nullptr)
      m->SpawnTickets(passenger->GetTransform().Position(), kTicketsPerCustomer);
    else
      engine::Debug::LogError("Collectible Bulk Behaviour cannot be null!! (" + m->GetGameObject().Name() + ")");
    // Holds the passenger at the machine until the next stage has standing room; no pipeline or no
    // next stage also means waiting.
    while ((m = self.Get()) != nullptr && taken.Get() != nullptr) {
      PipelineManager* pipeline = PipelineManager::Instance();
      BuildingManager* next = pipeline != nullptr ? pipeline->GetPassengerNextStage(*taken.Get()) : nullptr;
      if (next != nullptr && next->IsTherePlaceInStandingArea()) break;
      co_yield PollWait(static_cast<float>(poll));
    }
    if (m == nullptr) co_return;
    // TryDequeue is repeated until it succeeds once. If the passenger is already gone, the loop is
    // skipped and nothing is dequeued.
    while ((m = self.Get()) != nullptr && taken.Get() != nullptr) {
      QueueManager* queue = m->GetQueueManager();
      if (queue != nullptr && queue->TryDequeue()) break;
      co_yield PollWait(static_cast<float>(poll));
    }
    if (m == nullptr) co_return;
    // Cleared before the passenger test, so a passenger lost during the last waits is not left as
    // the current one.
    m->CurrentProcessingPassenger = nullptr;
    if ((passenger = taken.Get()) == nullptr) continue;
    RestaurantCustomerBehaviour* customer = passenger->GetComponent<RestaurantCustomerBehaviour>();
    if (customer != nullptr) customer->FillBelly();
    if (PipelineManager* pipeline = PipelineManager::Instance()) pipeline->TransferPassengerToNextStage(*passenger);
    m->RemovePassengerFromQueue(passenger);
    if (VendingMachineManager* manager = m->GetVendingMachineManager(); manager != nullptr && customer != nullptr)
      manager->RemoveFromCustomers(*customer);
    co_yield engine::WaitForSeconds(kMainWait);
  }
}

engine::Routine VendingMachineController::VendingMachineRestockRoutine(engine::Handle<VendingMachineController> self) {
  // Read once, so a later change of the setting does not reach a routine already running.
  const double restockTime = RestockSeconds();
  while (VendingMachineController* m = self.Get()) {
    // A single full slot is enough to hold off the refill. With a restock time of 60, a machine
    // that sells its last item at 10 is refilled at about 70.
    if (m->IsThereStock()) {
      co_yield engine::NextFrame();
      continue;
    }
    co_yield engine::WaitForSeconds(restockTime);
    if ((m = self.Get()) == nullptr) co_return;
    m->RestockMachine();
  }
}

// The base class's fields are visited first, then the slot list, the one field this class adds
// here.
void VendingMachineController::VisitFields(engine::FieldVisitor& v) {
  BuildingControllerBase::VisitFields(v);
  engine::Field(v, "_vendingMachineSlots", _vendingMachineSlots);
}

}  // namespace airport
