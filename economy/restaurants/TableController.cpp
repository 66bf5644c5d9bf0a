/*
 * Runs a table's cycle of seating, eating, dirtying and cleaning. SitPassenger claims a seat and
 * sends the customer walking; MealRoutine, started in Start, goes round the seats, counts down for
 * customers who have arrived and passes finished ones to the next stage through EmptySeat.
 * EmptySeat leaves the food behind and, once every seat is dirty, starts the countdown to the
 * clean prompt, which Clean or Dispose puts away. Whether a seat is free, held or dirty is not
 * stored but read from its customer and food handles, so changing either handle changes the state.
 * The prompt flags are static and shared by all tables.
 */
#include "economy/restaurants/TableController.h"

#include <algorithm>

#include "airport/stages/BuildingManager.h"
#include "airport/stages/PipelineManager.h"
#include "characters/movement/AIMovementController.h"
#include "characters/passengers/PassengerController.h"
#include "characters/passengers/PassengerMovementController.h"
#include "characters/passengers/TakenPassenger.h"
#include "economy/records/BuildingInformation.h"
#include "economy/restaurants/RestaurantCustomerBehaviour.h"
#include "economy/restaurants/RestaurantManager.h"
#include "economy/restaurants/TableTrigger.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/PathAgent.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/routines/CoroutineController.h"
#include "foundation/startup/GeneralEngineDataUtility.h"
#include "progression/missions/QuestPropagation.h"

namespace airport {

namespace {
constexpr float kWalkDelay = 1.0f;          // real seconds before a seated customer sets off
constexpr float kCleanPromptDelay = 10.0f;  // real seconds from all seats dirty to the prompt
constexpr float kPromptScale = 1.25f;
constexpr float kPromptPulse = 0.5f;
constexpr float kWorkingPointShare = 0.95f;

// An interval of zero or less becomes a one-frame wait, so a polling loop still yields on each
// turn.
engine::TimedWait Poll(float seconds) { return seconds > 0.0f ? engine::WaitForSeconds(seconds) : engine::NextFrame(); }

// A passenger without a movement controller or path agent counts as not arrived, so its meal does
// not start.
bool AtEndOfPath(const PassengerController& p) {
  const PassengerMovementController* movement = p.GetPassengerMovementController();
  const engine::PathAgent* agent = movement != nullptr ? movement->Agent() : nullptr;
  return agent != nullptr && agent->ReachedEndOfPath();
}
}  // namespace

// Takes over just the fields that VisitFields lists. The manager, the zone's collider and the
// tweens keep their defaults; Awake looks the first two up again for the copy.
TableController::TableController(const TableController& other)
    : BuildingControllerBase(other),
      _tableSeats(other._tableSeats),
      CleanUpEffect(other.CleanUpEffect),
      _tableTrigger(other._tableTrigger),
      _passengerProcessIterationTime(other._passengerProcessIterationTime),
      _flyParticle(other._flyParticle),
      _cleanCanvas(other._cleanCanvas) {}

RestaurantManager* TableController::GetRestaurantManager() const { return _restaurantManager.Get(); }

void TableController::Awake() {
  BuildingControllerBase::Awake();
  _restaurantManager = GetGameObject().GetComponentInParent<RestaurantManager>(true);
  // Without a trigger, or without a box on it, the collider stays null and
  // TryGetClosestWorkingPoint reports failure.
  if (TableTrigger* trigger = _tableTrigger.Get())
    _tableTriggerCollider = trigger->GetGameObject().GetComponent<engine::BoxCollider>();
}

void TableController::Start() { CoroutineController::StartCoroutine(MealRoutine(this), ProcessRoutineKey()); }

void TableController::ActivateBuilding() {
  // Read before the base call, so that activating a table that is already open does not raise the
  // event again.
  const bool wasOpen = IsActivated;
  BuildingControllerBase::ActivateBuilding();
  if (!wasOpen) OnTableActivated.Raise();
}

void TableController::Dispose() {
  // The prompt flag is static and would outlive this table; it is released here along with the
  // countdown and the pulse.
  DisableCleanCanvas();
  BuildingControllerBase::Dispose();
}

// A closed table offers no seat, however many are free.
bool TableController::IsThereAvailableSeat() const { return IsActivated && GetFirstAvailableSeat() >= 0; }

int TableController::GetFirstAvailableSeat() const {
  for (std::size_t i = 0; i < _tableSeats.size(); ++i)
    if (_tableSeats[i].IsAvailable()) return static_cast<int>(i);
  return -1;
}

bool TableController::IsTableDirty() const {
  return std::ranges::any_of(_tableSeats, [](const TableSeat& s) { return s.IsDirty(); });
}

bool TableController::IsTableCompletelyDirty() const {
  // all_of is true for an empty list, so without the first test a table with no seats would count
  // as completely dirty.
  return !_tableSeats.empty() && std::ranges::all_of(_tableSeats, [](const TableSeat& s) { return s.IsDirty(); });
}

// Claims the seat at once, before the customer has moved: setting the handle makes IsAvailable
// false, so the next customer seated gets another index. With no free seat or no restaurant
// behaviour it returns before anything is changed.
void TableController::SitPassenger(PassengerController& passengerController) {
  const int index = GetFirstAvailableSeat();
  RestaurantCustomerBehaviour* customer = passengerController.GetRestaurantCustomerBehaviour();
  if (index < 0 || customer == nullptr) return;  // asked only after IsThereAvailableSeat
  customer->isReadyForNextRestaurantStage = false;
  customer->SetCurrentRestaurantStage(RestaurantStage::Table);
  RegisterPassengerToQueue(&passengerController);
  TableSeat& seat = _tableSeats[static_cast<std::size_t>(index)];
  customer->SetTableSeat(this, index);
  seat.PassengerController = &passengerController;
  const StandingBehaviour* stand = seat.Seat.StandingBehaviour.Get();
  // The target is fixed now and copied into the delayed call. A seat without a stand sends the
  // customer to the table's own position.
  const engine::Vector3 point = stand != nullptr ? stand->StandingPoint() : GetTransform().Position();
  const TakenPassenger passenger(&passengerController);
  engine::TweenSystem::Of(GetWorld()).DelayedCall(kWalkDelay, [passenger, point] {
    // The customer may have gone during the delay, so it is looked up again and the walk is
    // dropped if the lookup gives null.
    PassengerController* p = passenger.GetInSameLife();
    if (p == nullptr) return;
    if (auto* movement = p->GetPassengerMovementController()) movement->MoveToPoint(point);
  });
}

// Holds a handle instead of a pointer and resolves it again after waits, because the table may be
// destroyed while the routine is suspended.
engine::Routine TableController::MealRoutine(engine::Handle<TableController> self) {
  TableController* t = self.Get();
  if (t == nullptr) co_return;
  const float poll = BuildingControllerBase::PollSeconds();
  // SeatTimer is not among the visited fields and defaults to 0; unless loaded here, the first
  // customer on each seat would finish the meal on arrival.
  for (TableSeat& seat : t->_tableSeats) seat.SeatTimer = t->_passengerProcessIterationTime;
  while ((t = self.Get()) != nullptr && t->ShouldStageProcessRoutineContinue) {
    while ((t = self.Get()) != nullptr && t->PassengerQueue.empty()) co_yield Poll(poll);
    if (t == nullptr) co_return;
    for (std::size_t i = 0; i < t->_tableSeats.size(); ++i) {
      if ((t = self.Get()) == nullptr) co_return;
      TableSeat& seat = t->_tableSeats[i];
      PassengerController* passenger = seat.PassengerController.Get();
      if (passenger == nullptr) continue;
      if (!passenger->GetGameObject().ActiveInHierarchy()) {
        // Returned to the pool while holding the seat: it frees the seat without eating.
        t->RemovePassengerFromQueue(passenger);
        seat.PassengerController = nullptr;
        seat.PassengerSitting = false;
        seat.SeatTimer = t->_passengerProcessIterationTime;
        continue;
      }
      t->CurrentProcessingPassenger = passenger;
      // Arrival is tested only until the customer sits. From then on the flag holds, so later
      // changes to the agent's path do not interrupt the meal.
      if (!seat.PassengerSitting && !AtEndOfPath(*passenger)) continue;
      seat.PassengerSitting = true;
      if (seat.SeatTimer > 0) {
        // Reduced once per pass, and a pass ends with a one-frame wait. With the default 20 s and
        // a DeltaTime of 0.05 the meal takes about 400 passes. The timer may end slightly below
        // zero, which the test above treats as finished.
        seat.SeatTimer -= GeneralEngineDataUtility::DeltaTime;
        continue;
      }
      // The meal is over: the whole table waits until the next stage has a standing slot.
      const engine::Handle<PassengerController> held = passenger;
      while (true) {
        PipelineManager* pipeline = PipelineManager::Instance();
        // Asked anew on each poll, so the customer goes to whichever stage the pipeline names at
        // the moment a slot is free.
        BuildingManager* next =
            pipeline != nullptr && held.Get() != nullptr ? pipeline->GetPassengerNextStage(*held.Get()) : nullptr;
        if (next != nullptr && next->IsTherePlaceInStandingArea()) break;
        co_yield Poll(poll);
        if (self.Get() == nullptr) co_return;
      }
      t = self.Get();
      passenger = held.Get();
      if (passenger == nullptr) continue;
      // Fetched again by index: the waits above let other code run, and a reference taken before
      // them would dangle if the seat list had been resized.
      TableSeat& done = t->_tableSeats[i];
      RestaurantCustomerBehaviour* customer = passenger->GetRestaurantCustomerBehaviour();
      if (customer != nullptr) customer->FillBelly();
      if (PipelineManager* pipeline = PipelineManager::Instance()) pipeline->TransferPassengerToNextStage(*passenger);
      t->RemovePassengerFromQueue(passenger);
      if (RestaurantManager* manager = t->_restaurantManager.Get()) manager->RemovePassenger(*passenger);
      if (customer != nullptr) {
        customer->SetProcessStatus(RestaurantProcessStatus::Outside);
        customer->SetCurrentRestaurantStage(RestaurantStage::None);
      }
      // Cleared so that the next customer on this seat has to arrive before the timer runs; the
      // timer itself is reloaded below.
      done.PassengerSitting = false;
      t->EmptySeat(done);
      done.SeatTimer = t->_passengerProcessIterationTime;
    }
    co_yield engine::NextFrame();
  }
  co_yield engine::WaitForSeconds(1.0);
}

RestaurantType TableController::OwnRestaurantType() const {
  const RestaurantManager* manager = _restaurantManager.Get();
  return manager != nullptr ? manager->GetRestaurantType() : RestaurantType::None;
}

// Only Burger has its own countdown; Coffee and None share the other one. DisableCleanCanvas picks
// through this same method, so it stops the tween that EmptySeat started.
engine::Tween& TableController::CountdownOfOwnType() {
  return OwnRestaurantType() == RestaurantType::Burger ? _cleanCountdownTweenBurger : _cleanCountdownTweenCoffee;
}

// The customer is told first, while the seat still holds it. The handle must then be cleared
// before the dirty test, since a held seat is never dirty. The food handle stays set, and that is
// what marks the seat dirty; a seat without food becomes available straight away.
void TableController::EmptySeat(TableSeat& seat) {
  if (PassengerController* passenger = seat.PassengerController.Get())
    if (RestaurantCustomerBehaviour* customer = passenger->GetRestaurantCustomerBehaviour()) customer->OnLeavingSeat();
  seat.PassengerController = nullptr;
  if (FoodBehaviour* food = seat.FoodBehaviour.Get()) food->OnLeavingTheTable();
  if (!IsTableCompletelyDirty()) return;
  if (engine::GameObject* flies = _flyParticle.Get()) flies->SetActive(true);
  engine::Tween& countdown = CountdownOfOwnType();
  // A countdown already running is left alone, so another call does not push the prompt back by a
  // further 10 s.
  if (countdown.IsActive()) return;
  engine::Handle<TableController> self = this;
  countdown = engine::TweenSystem::Of(GetWorld()).DelayedCall(kCleanPromptDelay, [self] {
    if (TableController* t = self.Get()) t->EnableCleanCanvas();
  });
}

// The flags are shared across tables: while one Burger table has its flag set, a second Burger
// table returns here without showing a prompt. The same holds between Coffee tables.
void TableController::EnableCleanCanvas() {
  switch (OwnRestaurantType()) {
    case RestaurantType::Burger:
      if (_isHamburgerCleanCanvasEnabled) return;
      _isHamburgerCleanCanvasEnabled = true;
      break;
    case RestaurantType::Coffee:
      if (_isCoffeeCleanCanvasEnabled) return;
      _isCoffeeCleanCanvasEnabled = true;
      break;
    case RestaurantType::None: _isCoffeeCleanCanvasEnabled = true; break;
  }
  engine::GameObject* canvas = _cleanCanvas.Get();
  if (canvas == nullptr) return;
  canvas->SetActive(true);
  engine::Transform& t = canvas->GetTransform();
  // The pulse starts from the current scale, so it is reset to 1 first. It then swings between 1
  // and 1.25, half a second each way, until the tween is killed.
  t.SetLocalScale(engine::Vector3{1, 1, 1});
  _cleanCanvasTween.Kill();
  _cleanCanvasTween = engine::TweenScale(t, kPromptScale, kPromptPulse).SetLoops(-1, engine::LoopType::Yoyo);
}

void TableController::DisableCleanCanvas() {
  if (OwnRestaurantType() == RestaurantType::Burger)
    _isHamburgerCleanCanvasEnabled = false;
  else
    _isCoffeeCleanCanvasEnabled = false;
  if (engine::GameObject* canvas = _cleanCanvas.Get()) canvas->SetActive(false);
  _cleanCanvasTween.Kill();
  engine::Tween& countdown = CountdownOfOwnType();
  // Cleaning the table within the 10 s also cancels the pending prompt, which would otherwise
  // appear over clean seats.
  countdown.Kill();
  countdown = engine::Tween{};
}

bool TableController::IsCleanCanvasShown() const {
  const engine::GameObject* canvas = _cleanCanvas.Get();
  return canvas != nullptr && canvas->ActiveSelf();
}

bool TableController::IsFlyParticleShown() const {
  const engine::GameObject* flies = _flyParticle.Get();
  return flies != nullptr && flies->ActiveSelf();
}

// Seats with a customer are skipped because IsDirty is false for them, so their food stays. The
// signal, flies and prompt are handled once per call, not per seat.
void TableController::Clean() {
  for (TableSeat& seat : _tableSeats) {
    if (!seat.IsDirty()) continue;
    if (FoodBehaviour* food = seat.FoodBehaviour.Get()) GetWorld().Destroy(food->GetGameObject());
    // Cleared by hand so that the seat counts as clean at once, whenever the destruction itself
    // takes effect.
    seat.FoodBehaviour = nullptr;
    const engine::GameObject* effect = CleanUpEffect.Get();
    engine::GameObject* at = seat.ParticleSpawnPoint.Get();
    if (effect != nullptr && at != nullptr)
      GetWorld().Instantiate(*effect, at->GetTransform().Position(), at->GetTransform().Rotation(),
                             &at->GetTransform());
  }
  if (QuestPropagation::CleanedTablePropagation.HasSubscribers()) {
    const BuildingInformation* info = GetBuildingInformation();
    QuestPropagation::CleanedTablePropagation.Raise(info != nullptr ? info->GetMissionStageType()
                                                                    : MissionStageType::None);
  }
  if (engine::GameObject* flies = _flyParticle.Get()) flies->SetActive(false);
  DisableCleanCanvas();
}

bool TableController::TryGetClosestWorkingPoint(const engine::Transform& from, engine::Vector3& closestPoint) const {
  if (_tableTriggerCollider == nullptr) {
    engine::Debug::LogError("TryGetClosestWorkingPoint exception!! Message: the table has no zone box (" +
                            GetGameObject().Name() + ")");
    closestPoint = engine::Vector3{};
    return false;
  }
  const engine::Vector3 nearest = _tableTriggerCollider->ClosestPoint(from.Position());
  const engine::Vector3 centre = GetTransform().Position();
  // Pulls the point slightly towards the centre so that it does not lie on the box's edge. With
  // the centre at x = 0 and the nearest point at x = 2, the result is x = 1.9.
  closestPoint = centre + (nearest - centre) * kWorkingPointShare;
  return true;
}

void TableController::VisitFields(engine::FieldVisitor& v) {
  BuildingControllerBase::VisitFields(v);
  engine::Field(v, "_tableSeats", _tableSeats);
  engine::Field(v, "CleanUpEffect", CleanUpEffect);
  engine::Field(v, "_tableTrigger", _tableTrigger);
  engine::Field(v, "_passengerProcessIterationTime", _passengerProcessIterationTime);
  engine::Field(v, "_flyParticle", _flyParticle);
  engine::Field(v, "_cleanCanvas", _cleanCanvas);
}

}  // namespace airport
