#include "economy/restaurants/RestaurantCounter.h"

#include <cstdint>

#include "airport/buildings/StageServing.h"
#include "airport/stages/QueueManager.h"
#include "characters/passengers/PassengerController.h"
#include "economy/records/BuildingInformation.h"
#include "economy/restaurants/RestaurantCustomerBehaviour.h"
#include "economy/restaurants/RestaurantManager.h"
#include "engine/core/GameObject.h"
#include "foundation/routines/CoroutineController.h"
#include "progression/missions/QuestPropagation.h"

namespace airport {

namespace {
constexpr double kMainWait = 1.0;  // scaled seconds of rest after each customer

/// The front customer taken: still the same passenger (alive, active, same pool life).
struct Taken {
  engine::Handle<PassengerController> handle;
  std::uint32_t life = 0;
  [[nodiscard]] PassengerController* Get() const {
    PassengerController* p = handle.Get();
    return p != nullptr && p->PoolLife() == life && p->GetGameObject().ActiveInHierarchy() ? p : nullptr;
  }
  [[nodiscard]] RestaurantCustomerBehaviour* Customer() const {
    PassengerController* p = Get();
    return p != nullptr ? p->GetRestaurantCustomerBehaviour() : nullptr;
  }
};

}  // namespace

RestaurantManager* RestaurantCounter::GetRestaurantManager() const { return _restaurantManager.Get(); }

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
  while ((b = self.Get()) != nullptr && b->ShouldStageProcessRoutineContinue) {
    PassengerController* front = nullptr;
    co_yield WaitForFrontOfQueue(self, poll, &front);
    if (front == nullptr || (b = self.Get()) == nullptr) co_return;
    const Taken taken{front, front->PoolLife()};
    b->CurrentProcessingPassenger = front;
    // Until it stands in its slot.
    while (taken.Customer() != nullptr &&
           taken.Customer()->CurrentRestaurantProcessStatus() != RestaurantProcessStatus::InQueue)
      co_yield PollWait(poll);
    if (taken.Customer() == nullptr) continue;
    taken.Customer()->SetCurrentRestaurantStage(b->CounterStage());
    taken.Customer()->SetProcessStatus(RestaurantProcessStatus::InProcess);
    co_yield engine::WaitForSeconds(b->ChosenProcessWait());
    // Until the counter is worked and can serve.
    while ((b = self.Get()) != nullptr && taken.Get() != nullptr && !(b->IsWorked() && b->CanServe()))
      co_yield PollWait(poll);
    if ((b = self.Get()) == nullptr) co_return;
    if (taken.Customer() == nullptr) continue;
    b->Serve(*taken.Customer());
    // The served customer stays at the front until the next station has room, then leaves.
    while ((b = self.Get()) != nullptr && taken.Get() != nullptr && !b->NextStationHasRoom()) co_yield PollWait(poll);
    while ((b = self.Get()) != nullptr && taken.Get() != nullptr && !b->GetQueueManager()->TryDequeue())
      co_yield PollWait(poll);
    if ((b = self.Get()) == nullptr) co_return;
    if (RestaurantCustomerBehaviour* customer = taken.Customer()) {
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
