/*
 * Runs one serving routine per counter, which takes the passenger at the front of the queue, holds
 * it through waiting, service and departure, and then turns to the next. Start launches the
 * routine with a handle to the counter, and the passenger is looked up through TakenPassenger at
 * each step, because either can disappear during a wait. Subclasses supply the steps: for a
 * customer that stays to the end, CanServe, Serve, NextStationHasRoom and OnCustomerLeft are
 * called in that order. When a check finds the counter gone the routine ends; when only the
 * customer is gone, the loop moves on.
 */
#include "economy/restaurants/RestaurantCounter.h"

#include "airport/buildings/StageServing.h"
#include "airport/stages/QueueManager.h"
#include "characters/passengers/PassengerController.h"
#include "characters/passengers/TakenPassenger.h"
#include "economy/records/BuildingInformation.h"
#include "economy/restaurants/RestaurantCustomerBehaviour.h"
#include "economy/restaurants/RestaurantManager.h"
#include "engine/core/GameObject.h"
#include "foundation/routines/CoroutineController.h"
#include "progression/missions/QuestPropagation.h"

namespace airport {

namespace {
constexpr double kMainWait = 1.0;  // scaled seconds of rest after each customer

/// The customer part of the front passenger while it is still the one taken.
RestaurantCustomerBehaviour* CustomerOf(const TakenPassenger& taken) {
  PassengerController* p = taken.Get();
  return p != nullptr ? p->GetRestaurantCustomerBehaviour() : nullptr;
}

}  // namespace

RestaurantManager* RestaurantCounter::GetRestaurantManager() const { return _restaurantManager.Get(); }

// Without subscribers the building information is not even looked up, and a counter that has none
// stays silent.
void RestaurantCounter::RaiseCashKitchenDeskSignal() const {
  if (!QuestPropagation::PassengerProgressCashKitchenDeskPropagation.HasSubscribers()) return;
  const BuildingInformation* info = GetBuildingInformation();
  if (info == nullptr) return;
  QuestPropagation::PassengerProgressCashKitchenDeskPropagation.Raise(info->GetMissionStageType(),
                                                                      info->GetBuildingType());
}

void RestaurantCounter::Awake() {
  BuildingControllerBase::Awake();
  _restaurantManager = GetGameObject().GetComponentInParent<RestaurantManager>(true);
}

void RestaurantCounter::Start() { CoroutineController::StartCoroutine(ServingRoutine(this), ProcessRoutineKey()); }

engine::Routine RestaurantCounter::ServingRoutine(engine::Handle<RestaurantCounter> self) {
  RestaurantCounter* b = self.Get();
  if (b == nullptr) co_return;
  const float poll = BuildingControllerBase::PollSeconds();
  // ShouldStageProcessRoutineContinue is read only here, between customers, so clearing it lets
  // the customer in progress finish first.
  while ((b = self.Get()) != nullptr && b->ShouldStageProcessRoutineContinue) {
    PassengerController* front = nullptr;
    co_yield WaitForFrontOfQueue(self, poll, &front);
    if (front == nullptr || (b = self.Get()) == nullptr) co_return;
    const TakenPassenger taken(front);
    b->CurrentProcessingPassenger = front;
    // Until it stands in its slot.
    while (CustomerOf(taken) != nullptr &&
           CustomerOf(taken)->CurrentRestaurantProcessStatus() != RestaurantProcessStatus::InQueue)
      co_yield PollWait(poll);
    if (CustomerOf(taken) == nullptr) continue;
    CustomerOf(taken)->SetCurrentRestaurantStage(b->CounterStage());
    CustomerOf(taken)->SetProcessStatus(RestaurantProcessStatus::InProcess);
    // This wait runs whether or not somebody works the counter; that is asked only afterwards.
    co_yield engine::WaitForSeconds(b->ChosenProcessWait());
    // Until the counter is worked and can serve.
    while ((b = self.Get()) != nullptr && taken.Get() != nullptr && !(b->IsWorked() && b->CanServe()))
      co_yield PollWait(poll);
    if ((b = self.Get()) == nullptr) co_return;
    if (CustomerOf(taken) == nullptr) continue;
    b->Serve(*CustomerOf(taken));
    // The served customer stays at the front until the next station has room, then leaves.
    while ((b = self.Get()) != nullptr && taken.Get() != nullptr && !b->NextStationHasRoom()) co_yield PollWait(poll);
    // TryDequeue stands last in the condition: it is tried once per poll until it succeeds, and
    // not at all once the passenger is gone, so nobody else is taken out of the queue in its
    // place.
    while ((b = self.Get()) != nullptr && taken.Get() != nullptr && !b->GetQueueManager()->TryDequeue())
      co_yield PollWait(poll);
    if ((b = self.Get()) == nullptr) co_return;
    if (RestaurantCustomerBehaviour* customer = CustomerOf(taken)) {
      if (RestaurantManager* manager = b->GetRestaurantManager())
        manager->TransferPassengerToNextRestaurantStage(*customer);
      b->OnCustomerLeft();
    }
    b->CurrentProcessingPassenger = nullptr;
    co_yield engine::WaitForSeconds(kMainWait);
  }
  co_yield engine::WaitForSeconds(kMainWait);
}

}  // namespace airport
