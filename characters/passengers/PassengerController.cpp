/*
 * Runs a pooled passenger from enabling to its return to the pool. Awake finds the sibling parts
 * and draws the baggage; after that, SetProcessStatus moves the passenger between places, keeping
 * slot availability and the patience countdown in step. When patience runs out, the passenger
 * shows anger, gives up its slot, walks to the return point and is reset and pooled. The current
 * place, its slot data and the process status are shared by all these paths, so a slot has to be
 * freed before the place is cleared or replaced.
 */
#include "characters/passengers/PassengerController.h"

#include "airport/baggage/BaggageBehaviour.h"
#include "airport/game/InGameController.h"
#include "airport/generation/PassengerGenerator.h"
#include "airport/regions/AstarGridManager.h"
#include "airport/stages/Place.h"
#include "characters/feedback/EmotionalBehaviour.h"
#include "characters/passengers/BaggageType.h"
#include "characters/passengers/PassengerAnimationController.h"
#include "characters/passengers/PassengerModelController.h"
#include "characters/passengers/PassengerMovementController.h"
#include "economy/restaurants/RestaurantCustomerBehaviour.h"
#include "economy/stores/StoreCustomerBehaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "foundation/pool/ObjectPoolManager.h"
#include "foundation/routines/CoroutineController.h"
#include "foundation/startup/GeneralEngineDataUtility.h"

namespace airport {

namespace {
constexpr float kMinPatience = 30;
constexpr float kMaxPatience = 50;
constexpr float kAngryWait = 2.5f;

// Patience can run out only in these two statuses.
bool CountsPatience(ProcessStatus status) {
  return status == ProcessStatus::InStandingArea || status == ProcessStatus::InWaitingArea;
}
}  // namespace

// Component pointers are not copied here; Awake looks them up on the new object, so a copy does
// not act on the original's parts.
PassengerController::PassengerController(const PassengerController& other)
    : CharacterControllerBase(other), _id(other._id), _isVIP(other._isVIP), _patienceTime(other._patienceTime) {}

void PassengerController::Awake() {
  CharacterControllerBase::Awake();
  engine::GameObject& go = GetGameObject();
  _movement = go.GetComponent<PassengerMovementController>();
  _animation = go.GetComponent<PassengerAnimationController>();
  _model = go.GetComponentInChildren<PassengerModelController>(true);
  _emotionalBehaviour = go.GetComponentInChildren<EmotionalBehaviour>(true);
  _restaurantCustomerBehaviour = go.GetComponent<RestaurantCustomerBehaviour>();
  // Needs _model, so it comes after the lookups above.
  InitializeBaggage();
  // The unique suffix gives each passenger its own routine key; with a shared one, stopping one
  // passenger's patience could stop another's.
  _passengerControllerPatienceRoutine = "_passengerControllerPatienceRoutine" + GetWorld().NewGuid();
}

void PassengerController::InitializeBaggage() {
  int r = GetWorld().Rng().Range(0, 3);
  // A VIP's draw of 1 becomes 2, so of the three equal draws one shows the briefcase and two the
  // suitcase, and the bag is not shown.
  if (_isVIP && r == static_cast<int>(BaggageType::Briefcase)) r = static_cast<int>(BaggageType::Suitcase);
  if (_model == nullptr) return;
  // The pieces cross the enumeration's names: Bag shows the briefcase, Briefcase the bag.
  switch (static_cast<BaggageType>(r)) {
    case BaggageType::Bag: _baggage = _model->Briefcase(); break;
    case BaggageType::Briefcase: _baggage = _model->Bag(); break;
    case BaggageType::Suitcase: _baggage = _model->Suitcase(); break;
  }
  // Switches on the drawn piece only. The draw is made in Awake, so the passenger keeps the same
  // piece through its later pool lives.
  if (BaggageBehaviour* piece = _baggage.Get()) piece->GetGameObject().SetActive(true);
}

void PassengerController::OnEnable() {
  CharacterControllerBase::OnEnable();
  ++_poolLife;
  // Dropped before subscribing again, so one level disposal calls Dispose once.
  _levelDisposed.Disconnect();
  _levelDisposed = InGameController::LevelDisposed.Add(*this, [this] { Dispose(); });
  GetTransform().SetLocalScale(engine::Vector3::One());
}

void PassengerController::OnDisable() {
  _levelDisposed.Disconnect();
  CharacterControllerBase::OnDisable();
  _regionUnlocked.Disconnect();
}

void PassengerController::SetCurrentStage(StageType stage) {
  // The validity check keeps repeated calls from subscribing twice; the subscription then lasts
  // until OnDisable, whatever stage follows.
  if (stage == StageType::Security && !_regionUnlocked.IsValid())
    _regionUnlocked = AstarGridManager::RegionUnlocked.Add(*this, [this](int mask) { SetTagsBitMask(mask); });
  _currentStage = stage;
}

bool PassengerController::SetProcessStatus(ProcessStatus processStatus, Place* newPlace,
                                           std::optional<IndexVector3Pair> newPlaceLocation) {
  // Tests the old status and frees the old slot, so it must run before the fields below are
  // overwritten. A passenger leaving InProcess does not free its slot here. Freeing before filling
  // also matters when the old and new slot are the same: it ends up taken, where the reverse order
  // would leave it available.
  if (_currentProcessStatus != ProcessStatus::InProcess) FreeUpCurrentPlace();
  _currentProcessStatus = processStatus;
  _currentPlace = newPlace;
  _currentPlaceLocationData = newPlaceLocation;
  if (processStatus != ProcessStatus::InQueue) FillNewPlaceLocation();
  debugProcessStatus = processStatus;
  // The old countdown ends before a new one starts under the same key, so each move to a standing
  // or waiting area begins with fresh patience.
  StopPatience();
  if (CountsPatience(processStatus)) {
    _patienceTime = GetWorld().Rng().Range(kMinPatience, kMaxPatience);
    // VIPs get a patience time too, but no countdown, so they do not run out of patience.
    if (!_isVIP) CoroutineController::StartCoroutine(RunOutPatienceRoutine(this), _passengerControllerPatienceRoutine);
  }
  return true;
}

// Changes the status without freeing or taking a slot and without stopping the countdown, unlike
// the overload with a place.
void PassengerController::SetProcessStatus(ProcessStatus processStatus) {
  _currentProcessStatus = processStatus;
  debugProcessStatus = processStatus;
  if (processStatus == ProcessStatus::Outside) {
    _currentPlace = nullptr;
    _currentPlaceLocationData.reset();
  }
}

void PassengerController::FreeUpCurrentPlace() {
  Place* place = _currentPlace.Get();
  if (place != nullptr && _currentPlaceLocationData) place->ToggleAvailability(_currentPlaceLocationData->index, true);
}

void PassengerController::FillNewPlaceLocation() {
  Place* place = _currentPlace.Get();
  if (place != nullptr && _currentPlaceLocationData) place->ToggleAvailability(_currentPlaceLocationData->index, false);
}

void PassengerController::StopPatience() {
  if (CoroutineController::IsCoroutineRunning(_passengerControllerPatienceRoutine))
    CoroutineController::StopCoroutine(_passengerControllerPatienceRoutine);
}

// Holds a handle because the passenger may be destroyed while the routine is suspended; it is
// checked again after each yield before use.
engine::Routine PassengerController::RunOutPatienceRoutine(engine::Handle<PassengerController> self) {
  if (!self) co_return;
  self->_isPatienceRunOut = false;
  float remaining = self->_patienceTime;
  for (;;) {
    co_yield engine::EndOfFrame();
    PassengerController* passenger = self.Get();
    if (passenger == nullptr) co_return;
    remaining -= GeneralEngineDataUtility::DeltaTime;
    // Time runs down in every status but takes effect only in a counting one. With 30 s of
    // patience, a passenger switched to InProcess at 10 s by the one-argument overload and back at
    // 45 s runs out on the next frame.
    if (remaining <= 0 && CountsPatience(passenger->_currentProcessStatus)) {
      passenger->_isPatienceRunOut = true;
      break;
    }
  }
  if (self->_animation != nullptr) self->_animation->PlayAngry();
  if (self->_emotionalBehaviour != nullptr)
    self->_emotionalBehaviour->ShowEmoji(Emotion::Angry, EmotionAnimationType::None);
  float angry = kAngryWait;
  // The slot stays taken during this wait. A call to StopPatience here cancels the reaction below,
  // although _isPatienceRunOut is already true.
  while (angry > 0) {
    co_yield engine::EndOfFrame();
    if (!self) co_return;
    angry -= GeneralEngineDataUtility::DeltaTime;
  }
  self->RunOutPatienceReaction();
}

void PassengerController::RunOutPatienceReaction() {
  if (_emotionalBehaviour != nullptr) _emotionalBehaviour->ShowEmoji(Emotion::Bored, EmotionAnimationType::None);
  // Raised before the slot is freed and the status changes, so subscribers still see the place the
  // passenger is leaving.
  if (PassengerPatienceRunOutPropagation.HasSubscribers()) PassengerPatienceRunOutPropagation.Raise(*this);
  FreeUpCurrentPlace();
  _currentProcessStatus = ProcessStatus::RunOutPatience;
  debugProcessStatus = ProcessStatus::RunOutPatience;
  _currentPlace = nullptr;
  _currentPlaceLocationData.reset();
  // The walk may end after the passenger is gone, so the callback holds a handle and does nothing
  // if it is empty.
  engine::Handle<PassengerController> self = this;
  auto backToPool = [self] {
    PassengerController* passenger = self.Get();
    if (passenger == nullptr) return;
    passenger->ResetPassenger();
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) pool->ReturnToPool(&passenger->GetGameObject());
  };
  PassengerGenerator* generator = PassengerGenerator::Instance();
  if (generator == nullptr || _movement == nullptr) {
    engine::Debug::LogWarning("Passenger '" + GetGameObject().Name() +
                              "' has no return point to walk to; it goes back to the pool at once");
    backToPool();
    return;
  }
  _movement->MoveToPointWithCallback(generator->ReturnPoint(), backToPool);
}

// Returns the passenger to its starting state at its generation point. The place is cleared
// without changing slot availability; RunOutPatienceReaction has already freed the slot by the
// time it gets here.
void PassengerController::ResetPassenger() {
  _isAttachedToVehicle = false;
  _isPatienceRunOut = false;
  // VIPs start at Security and so skip CheckIn.
  _currentStage = _isVIP ? StageType::Security : StageType::CheckIn;
  _currentPlaceLocationData.reset();
  _currentPlace = nullptr;
  _currentProcessStatus = ProcessStatus::Outside;
  if (_animation != nullptr) _animation->PlayIdle();
  if (_restaurantCustomerBehaviour != nullptr) _restaurantCustomerBehaviour->ResetCustomer();
  if (PassengerGenerator* generator = PassengerGenerator::Instance(); generator != nullptr && _movement != nullptr)
    _movement->Warp(_isVIP ? generator->VipGenerationPoint() : generator->GenerationPoint());
  if (_emotionalBehaviour != nullptr) _emotionalBehaviour->Dispose();
  if (StoreCustomerBehaviour* shopper = GetComponent<StoreCustomerBehaviour>()) shopper->ResetCustomer();
}

void PassengerController::ReturnToPoolForNoPlace(std::string_view where) {
  engine::Debug::LogWarning("Passenger '" + GetGameObject().Name() + "' found no standing slot at " +
                            std::string(where) + "; it goes back to the pool");
  ResetPassenger();
  if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) pool->ReturnToPool(&GetGameObject());
}

void PassengerController::ToggleBaggage(bool isActive) {
  if (BaggageBehaviour* piece = _baggage.Get()) piece->GetGameObject().SetActive(isActive);
}

void PassengerController::SetTagsBitMask(int maskValue) {
  if (_movement != nullptr) _movement->SetTagsBitMask(maskValue);
}

void PassengerController::Dispose() {
  ResetPassenger();
  // Also ends an angry wait in progress, which does not look at the status and would otherwise
  // send the freshly reset passenger walking to the return point.
  StopPatience();
}

void PassengerController::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_id", _id);
  engine::Field(v, "_isVIP", _isVIP);
}

}  // namespace airport
