/*
 * Runs the two serving points of a store as looping routines: a shelf that gives a good to its
 * front customer and a cash desk that takes the payment. Both wait for the front of their queue,
 * pass it through the shared TakeStoreCustomer, hold it until their own conditions are met,
 * dequeue it and hand it on, the shelf to the store manager and the desk to the pipeline. Start
 * launches the routine under ProcessRoutineKey and Dispose stops it by the same key. Building and
 * passenger can vanish during a wait, so both are looked up again before they are used after one.
 */
#include "economy/stores/ShelfController.h"

#include <string>

#include "airport/buildings/StageServing.h"
#include "airport/stages/BuildingManager.h"
#include "airport/stages/PipelineManager.h"
#include "airport/stages/QueueManager.h"
#include "characters/passengers/PassengerController.h"
#include "characters/passengers/TakenPassenger.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "economy/records/BuildingInformation.h"
#include "economy/stores/ShelfTrigger.h"
#include "economy/stores/StoreCustomerBehaviour.h"
#include "economy/stores/StoreInventoryController.h"
#include "economy/stores/StoreManager.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/routines/CoroutineController.h"
#include "foundation/routines/StopCoroutineIfRunning.h"
#include "progression/missions/QuestPropagation.h"

namespace airport {

namespace {
// Seconds of rest after a finished customer, also used as the idle poll of a closed shelf and the
// pause after an error. An unhindered turn therefore takes at least 0.5 + 1 = 1.5 s with an
// employee at work and 0.75 + 1 = 1.75 s otherwise.
constexpr double kMainWait = 1.0;
constexpr double kEmployeeWait = 0.5;
constexpr double kPlayerWait = 0.75;
constexpr int kTicketsPerCustomer = 2;
constexpr float kWorkingPointShare = 0.95f;

// Null covers two cases, a lost passenger and one without a store part, so callers that hold a
// customer across a wait call this again instead of keeping the pointer.
StoreCustomerBehaviour* CustomerOf(const TakenPassenger& taken) {
  PassengerController* p = taken.Get();
  return p != nullptr ? p->GetComponent<StoreCustomerBehaviour>() : nullptr;
}

/// A store customer's turn at a shelf or a cash desk up to its service: the taken front is the
/// building's current passenger; without a store part an error names `kind` and the turn rests
/// kMainWait; otherwise it waits (polling every `poll`) until the customer stands in its slot, sets
/// it in process at `stage` and waits the employee's or the player's time. Writes the customer to
/// `*customer`: null when there was none, it was lost or the building is gone.
engine::Routine TakeStoreCustomer(engine::Handle<BuildingControllerBase> building, TakenPassenger taken,
                                  StoreStage stage, const char* kind, float poll, StoreCustomerBehaviour** customer) {
  *customer = nullptr;
  BuildingControllerBase* b = building.Get();
  if (b == nullptr) co_return;
  b->CurrentProcessingPassenger = taken.GetInAnyLife();
  StoreCustomerBehaviour* c = CustomerOf(taken);
  if (c == nullptr) {
    engine::Debug::LogError(std::string(kind) + " '" + b->GetGameObject().Name() +
                            "': front passenger has no store part");
    // The caller goes straight back to the queue when it gets no customer, so this rest keeps a
    // faulty front passenger from being reported again at once.
    co_yield engine::WaitForSeconds(kMainWait);
    co_return;
  }
  while ((c = CustomerOf(taken)) != nullptr && c->CurrentStoreProcessStatus() != StoreProcessStatus::InQueue)
    co_yield PollWait(poll);
  // The loop ends either with the customer in its slot or with the customer lost; only the second
  // leaves null here.
  if (c == nullptr) co_return;
  c->SetCurrentStoreStage(stage);
  c->SetProcessStatus(StoreProcessStatus::InProcess);
  // `*customer` is written before the last wait, so callers use it only as a sign that the turn
  // went through and fetch the customer anew from `taken`.
  if ((b = building.Get()) == nullptr) co_return;
  *customer = c;
  // An employee at work only shortens the wait (nobody has to work a shelf).
  co_yield engine::WaitForSeconds(b->IsEmployeeOnProcessing(false, false) ? kEmployeeWait : kPlayerWait);
}

}  // namespace

// ---- shelf ----

ShelfController::ShelfController(const ShelfController& other)
    : BuildingControllerBase(other),
      _itemType(other._itemType),
      _interactionTransform(other._interactionTransform),
      _interactable(other._interactable) {}

void ShelfController::Awake() {
  BuildingControllerBase::Awake();
  if (engine::GameObject* interactable = _interactable.Get()) interactable->SetActive(false);
  _storeManager = GetGameObject().GetComponentInParent<StoreManager>(true);
  _shelfTrigger = GetGameObject().GetComponentInChildren<ShelfTrigger>(true);
  _inventoryController = GetGameObject().GetComponentInChildren<StoreInventoryController>(true);
}

void ShelfController::OnEnable() {
  BuildingControllerBase::OnEnable();
  // Relies on Awake having found the trigger. A missing trigger, an empty collider handle or a
  // collider that is not a box all leave the pointer null, which TryGetClosestWorkingPoint reports
  // as failure.
  engine::Collider* collider = _shelfTrigger != nullptr ? _shelfTrigger->Collider() : nullptr;
  _shelfTriggerCollider = dynamic_cast<engine::BoxCollider*>(collider);
}

void ShelfController::Start() {
  (void)InventoryBulk();
  if (IsActivated)
    if (engine::GameObject* interactable = _interactable.Get()) interactable->SetActive(true);
  // Started even for a shelf that is not bought yet; the routine itself idles until IsActivated
  // turns true.
  CoroutineController::StartCoroutine(ShelfProcessRoutine(this), ProcessRoutineKey());
}

CollectibleBulkBehaviour* ShelfController::InventoryBulk() const {
  // Looked up on first use and again whenever the handle has become empty, so a replaced pile is
  // found without further setup. The cache is mutable because const queries such as StockCount go
  // through here.
  if (_inventoryBulk.Get() == nullptr)
    _inventoryBulk = GetGameObject().GetComponentInChildren<CollectibleBulkBehaviour>(true);
  return _inventoryBulk.Get();
}

int ShelfController::StockCount() const {
  const CollectibleBulkBehaviour* pile = InventoryBulk();
  return pile != nullptr ? pile->CurrentCollectibleCount() : 0;
}

bool ShelfController::HasStock() const { return StockCount() >= 1; }

int ShelfController::RequiredStockCount() const {
  const CollectibleBulkBehaviour* pile = InventoryBulk();
  // With a maximum of 12 and 9 goods on the pile the result is 3.
  return pile != nullptr ? pile->MaxCollectibleCount() - pile->CurrentCollectibleCount() : 0;
}

bool ShelfController::TryGetClosestWorkingPoint(const engine::Transform& from, engine::Vector3& point) const {
  if (_shelfTriggerCollider == nullptr) {
    engine::Debug::LogError("TryGetClosestWorkingPoint exception!! Message: shelf '" + GetGameObject().Name() +
                            "' has no box trigger collider");
    point = engine::Vector3{};
    return false;
  }
  const engine::Vector3 origin = GetTransform().Position();
  const engine::Vector3 closest = _shelfTriggerCollider->ClosestPoint(from.Position());
  // Interpolates from the shelf's position towards the nearest point of the box: with the shelf at
  // x = 0 and that point at x = 2, the result is x = 1.9.
  point = origin + (closest - origin) * kWorkingPointShare;
  return true;
}

void ShelfController::ActivateBuilding() {
  // Read before the base call, so activating a shelf that is already open raises no second event.
  const bool wasOpen = IsActivated;
  BuildingControllerBase::ActivateBuilding();
  if (!wasOpen) OnShelfActivated.Raise();
}

void ShelfController::Dispose() {
  BuildingControllerBase::Dispose();
  StopCoroutineIfRunning(ProcessRoutineKey());
}

engine::Routine ShelfController::ShelfProcessRoutine(engine::Handle<ShelfController> self) {
  const double poll = BuildingControllerBase::PollSeconds();
  while (true) {
    ShelfController* s = self.Get();
    if (s == nullptr || !s->ShouldStageProcessRoutineContinue) co_return;
    while ((s = self.Get()) != nullptr && !s->IsActivated) co_yield engine::WaitForSeconds(kMainWait);
    // The arrived front of the queue.
    PassengerController* front = nullptr;
    co_yield WaitForFrontOfQueue(self, static_cast<float>(poll), &front);
    // A null front or a vanished shelf ends the routine for good, whereas a customer lost later on
    // only sends it back to the top of the loop.
    if (front == nullptr || (s = self.Get()) == nullptr) co_return;
    const TakenPassenger taken(front);
    StoreCustomerBehaviour* customer = nullptr;
    co_yield TakeStoreCustomer(self, taken, StoreStage::Shelf, "ShelfController", static_cast<float>(poll), &customer);
    if (customer == nullptr) continue;
    // Held until the shelf has a good and a cash-desk queue has room.
    while ((s = self.Get()) != nullptr && taken.Get() != nullptr) {
      const StoreManager* manager = s->GetStoreManager();
      // Nothing yields between this check and the removal of the good below, so the stock seen
      // here is still there when it is taken.
      if (s->HasStock() && manager != nullptr && manager->IsThereAvailablePlaceInCashDesks()) break;
      co_yield PollWait(static_cast<float>(poll));
    }
    if (s == nullptr) co_return;
    if ((customer = CustomerOf(taken)) == nullptr) continue;
    customer->OnItemCarryingStarted(s->ItemType());
    if (CollectibleBulkBehaviour* pile = s->InventoryBulk())
      pile->RemoveCurrentCollectible(pile->GetCurrentCollectible());
    // The good is already in the customer's hand; a missing queue or a refused dequeue is simply
    // tried again on the next poll.
    while ((s = self.Get()) != nullptr && taken.Get() != nullptr) {
      QueueManager* queue = s->GetQueueManager();
      if (queue != nullptr && queue->TryDequeue()) break;
      co_yield PollWait(static_cast<float>(poll));
    }
    if (s == nullptr) co_return;
    // Also reached when the passenger was lost during the dequeue wait, so the shelf does not go
    // on naming it as current.
    s->CurrentProcessingPassenger = nullptr;
    if ((customer = CustomerOf(taken)) == nullptr) continue;
    if (StoreManager* manager = s->GetStoreManager()) manager->TransferPassengerToNextStoreStage(*customer);
    co_yield engine::WaitForSeconds(kMainWait);
  }
}

void ShelfController::VisitFields(engine::FieldVisitor& v) {
  // The visited fields are the ones the copy constructor copies. Pile, manager, trigger and
  // inventory controller are left out of both because each shelf finds them again in its own
  // hierarchy.
  BuildingControllerBase::VisitFields(v);
  engine::Field(v, "_itemType", _itemType);
  engine::Field(v, "_interactionTransform", _interactionTransform);
  engine::Field(v, "_interactable", _interactable);
}

// ---- cash desk ----

void StoreCashDeskController::Awake() {
  BuildingControllerBase::Awake();
  _storeManager = GetGameObject().GetComponentInParent<StoreManager>(true);
}

void StoreCashDeskController::Start() {
  CoroutineController::StartCoroutine(CashDeskProcessRoutine(this), ProcessRoutineKey());
}

void StoreCashDeskController::Dispose() {
  BuildingControllerBase::Dispose();
  StopCoroutineIfRunning(ProcessRoutineKey());
}

// Unlike the shelf routine this one has no wait for activation. The order is processing time,
// worker, payment, room in the next stage, dequeue, hand-over; a customer who is held for room has
// already paid and is not charged again.
engine::Routine StoreCashDeskController::CashDeskProcessRoutine(engine::Handle<StoreCashDeskController> self) {
  const double poll = BuildingControllerBase::PollSeconds();
  while (true) {
    StoreCashDeskController* d = self.Get();
    if (d == nullptr || !d->ShouldStageProcessRoutineContinue) co_return;
    PassengerController* front = nullptr;
    co_yield WaitForFrontOfQueue(self, static_cast<float>(poll), &front);
    if (front == nullptr || (d = self.Get()) == nullptr) co_return;
    const TakenPassenger taken(front);
    StoreCustomerBehaviour* customer = nullptr;
    co_yield TakeStoreCustomer(self, taken, StoreStage::CashDesk, "StoreCashDeskController", static_cast<float>(poll),
                               &customer);
    if (customer == nullptr) continue;
    // The worker is required only after the processing time has passed, and payment follows in the
    // same step as the successful check.
    while ((d = self.Get()) != nullptr && taken.Get() != nullptr && !d->IsWorked())
      co_yield PollWait(static_cast<float>(poll));
    // A vanished desk ends the routine, while a lost passenger only gives up this turn.
    if (d == nullptr) co_return;
    if (taken.Get() == nullptr) continue;
    // Payment: two tickets into the desk's own pile.
    d->SpawnTickets(taken.Get()->GetTransform().Position(), kTicketsPerCustomer);
    // The building information is looked up only if somebody listens; without it the event carries
    // MissionStageType::None.
    if (QuestPropagation::PassengerProgressCashKitchenDeskPropagation.HasSubscribers()) {
      const BuildingInformation* info = d->GetBuildingInformation();
      QuestPropagation::PassengerProgressCashKitchenDeskPropagation.Raise(
          info != nullptr ? info->GetMissionStageType() : MissionStageType::None, d->MissionBuildingType());
    }
    // Held, paid, until the next stage has a free standing slot.
    while ((d = self.Get()) != nullptr && taken.Get() != nullptr) {
      PipelineManager* pipeline = PipelineManager::Instance();
      // Without a pipeline or a next stage `next` stays null and the customer keeps its place in
      // the queue, polled until both exist and a slot is free.
      BuildingManager* next = pipeline != nullptr ? pipeline->GetPassengerNextStage(*taken.Get()) : nullptr;
      if (next != nullptr && next->IsTherePlaceInStandingArea()) break;
      co_yield PollWait(static_cast<float>(poll));
    }
    if (d == nullptr) co_return;
    if (taken.Get() == nullptr) continue;
    while ((d = self.Get()) != nullptr && taken.Get() != nullptr) {
      QueueManager* queue = d->GetQueueManager();
      if (queue != nullptr && queue->TryDequeue()) break;
      co_yield PollWait(static_cast<float>(poll));
    }
    if (d == nullptr) co_return;
    d->CurrentProcessingPassenger = nullptr;
    PassengerController* passenger = taken.Get();
    if (passenger == nullptr || (customer = CustomerOf(taken)) == nullptr) continue;
    if (PipelineManager* pipeline = PipelineManager::Instance()) pipeline->TransferPassengerToNextStage(*passenger);
    // The store removes the customer before the calls below put its baggage back, hide the good
    // and clear its place and stage.
    if (StoreManager* manager = d->GetStoreManager()) manager->RemoveCustomerFromStore(*customer);
    customer->Leave();
    customer->SetProcessStatus(StoreProcessStatus::Outside);
    customer->SetCurrentStoreStage(StoreStage::None);
    co_yield engine::WaitForSeconds(kMainWait);
  }
}

}  // namespace airport
