// A pooled passenger: its stage, status and slot, its patience, the walk-out, and its reset.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "airport/baggage/BaggageBehaviour.h"
#include "airport/stages/IndexVector3Pair.h"
#include "airport/stages/Place.h"
#include "airport/stages/ProcessStatus.h"
#include "airport/stages/StageType.h"
#include "characters/base/CharacterControllerBase.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace airport {

class EmotionalBehaviour;
class PassengerAnimationController;
class PassengerModelController;
class PassengerMovementController;
class RestaurantCustomerBehaviour;

/// Baggage, outfit and idle pose are drawn once per pooled object and kept across reuses.
///
/// Patience: entering a standing slot or a waiting seat draws 30 to 50 s (both ends included) and,
/// for a non-VIP, starts the count (scaled time, frame by frame at the end of each frame). When it
/// runs out there: angry animation and emoji, 2.5 s later the bored emoji, the patience event, the
/// slot freed, status RunOutPatience, a walk to the generator's return point, then reset and back
/// to the pool. Entering a queue stops the count for that stage.
class PassengerController final : public CharacterControllerBase {
  ENGINE_COMPONENT(PassengerController, "PassengerController")

 public:
  PassengerController() = default;
  PassengerController(const PassengerController& other);

  /// Raised with the passenger when its patience has run out (before it leaves its slot).
  engine::Event<PassengerController&> PassengerPatienceRunOutPropagation;

  /// Moves the passenger into a standing slot, waiting seat or queue slot (frees the old slot unless
  /// in process, marks the new one unless it is a queue's) and restarts the patience. Always true.
  bool SetProcessStatus(ProcessStatus processStatus, Place* newPlace, std::optional<IndexVector3Pair> newPlaceLocation);
  /// Only the status; Outside also forgets the place and slot (nothing is freed).
  void SetProcessStatus(ProcessStatus processStatus);
  void FreeUpCurrentPlace();
  void FillNewPlaceLocation();
  /// Back to the pooled state: flags, stage, place, status Outside, idle, at its spawn point,
  /// emojis closed. Looks are kept; the patience count is not stopped here (Dispose stops it).
  void ResetPassenger();
  void ToggleBaggage(bool isActive);
  void SetTagsBitMask(int maskValue);
  /// Level disposal: ResetPassenger, then the patience count stops.
  void Dispose();
  /// A passenger that has nowhere to go (no standing slot): logged, reset and returned to the pool.
  void ReturnToPoolForNoPlace(std::string_view where);

  [[nodiscard]] bool IsVIP() const { return _isVIP; }
  [[nodiscard]] bool IsPatienceRunOut() const { return _isPatienceRunOut; }
  [[nodiscard]] bool IsVIPPassengerAvailable() const { return _isVIP && !_isAttachedToVehicle; }
  [[nodiscard]] bool IsAttachedToVehicle() const { return _isAttachedToVehicle; }
  void SetIsAttachedToVehicle(bool attached) { _isAttachedToVehicle = attached; }
  [[nodiscard]] StageType currentStage() const { return _currentStage; }
  /// Security also makes the passenger follow region unlocks (one subscription per enabled life).
  void SetCurrentStage(StageType stage);
  [[nodiscard]] ProcessStatus CurrentProcessStatus() const { return _currentProcessStatus; }
  void SetCurrentProcessStatus(ProcessStatus status) { _currentProcessStatus = status; }
  [[nodiscard]] const std::optional<IndexVector3Pair>& CurrentPlaceLocationData() const {
    return _currentPlaceLocationData;
  }
  [[nodiscard]] Place* CurrentPlace() const { return _currentPlace.Get(); }
  [[nodiscard]] BaggageBehaviour* Baggage() const { return _baggage.Get(); }
  void SetBaggage(BaggageBehaviour* baggage) { _baggage = baggage; }
  [[nodiscard]] float PatienceTime() const { return _patienceTime; }
  [[nodiscard]] ProcessStatus DebugProcessStatus() const { return debugProcessStatus; }
  [[nodiscard]] const std::string& PatienceRoutineKey() const { return _passengerControllerPatienceRoutine; }
  /// Counts the enables of this object: a slot record made in one life is stale in the next.
  [[nodiscard]] std::uint32_t PoolLife() const { return _poolLife; }

  [[nodiscard]] PassengerMovementController* GetPassengerMovementController() const { return _movement; }
  [[nodiscard]] PassengerAnimationController* GetPassengerAnimationController() const { return _animation; }
  [[nodiscard]] PassengerModelController* GetPassengerModelController() const { return _model; }
  [[nodiscard]] EmotionalBehaviour* GetEmotionalBehaviour() const { return _emotionalBehaviour; }
  /// The restaurant-customer part on the same object; null when the template has none.
  [[nodiscard]] RestaurantCustomerBehaviour* GetRestaurantCustomerBehaviour() const {
    return _restaurantCustomerBehaviour;
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  std::string _id;
  bool _isVIP = false;

 private:
  static engine::Routine RunOutPatienceRoutine(engine::Handle<PassengerController> self);
  void RunOutPatienceReaction();
  void InitializeBaggage();
  void StopPatience();

  PassengerMovementController* _movement = nullptr;  ///< parts of the same object or its children
  PassengerAnimationController* _animation = nullptr;
  PassengerModelController* _model = nullptr;
  EmotionalBehaviour* _emotionalBehaviour = nullptr;
  RestaurantCustomerBehaviour* _restaurantCustomerBehaviour = nullptr;

  bool _isAttachedToVehicle = false;
  StageType _currentStage = StageType::CheckIn;
  ProcessStatus debugProcessStatus = ProcessStatus::Outside;
  float _patienceTime = 5;
  bool _isPatienceRunOut = false;
  std::string _passengerControllerPatienceRoutine;
  std::optional<IndexVector3Pair> _currentPlaceLocationData;
  engine::Handle<Place> _currentPlace;
  ProcessStatus _currentProcessStatus = ProcessStatus::Outside;
  engine::Handle<BaggageBehaviour> _baggage;
  std::uint32_t _poolLife = 0;
  engine::Connection _levelDisposed;
  engine::Connection _regionUnlocked;
};

}  // namespace airport
