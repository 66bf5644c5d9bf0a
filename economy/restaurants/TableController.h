// A restaurant table: the last station of a restaurant, where customers eat and leave dirty seats.
#pragma once

#include <string>
#include <vector>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/stages/StandingBehaviour.h"
#include "characters/passengers/PassengerController.h"
#include "economy/restaurants/FoodBehaviour.h"
#include "economy/restaurants/RestaurantTypes.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace airport {

class PassengerController;
class RestaurantManager;
class TableTrigger;

/// A seat's stand (walked to; its sit point's parent is where the customer sits) and its plate.
struct TableSeatTransform {
  engine::Handle<airport::StandingBehaviour> StandingBehaviour;
  engine::Handle<engine::GameObject> PlateTransform;

  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "StandingBehaviour", StandingBehaviour);
    engine::Field(v, "PlateTransform", PlateTransform);
  }
};

/// One seat. Available when nobody holds it and it is clean; dirty when empty with leftovers.
struct TableSeat {
  TableSeatTransform Seat;
  engine::Handle<engine::GameObject> ParticleSpawnPoint;
  engine::Handle<airport::PassengerController> PassengerController;  ///< the customer holding the seat
  engine::Handle<airport::FoodBehaviour> FoodBehaviour;              ///< the food on the plate; none when clean
  float SeatTimer = 0;                                               ///< seconds of eating still to run
  bool PassengerSitting = false;

  [[nodiscard]] bool IsFull() const { return PassengerController.Get() != nullptr; }
  [[nodiscard]] bool IsClean() const { return FoodBehaviour.Get() == nullptr; }
  [[nodiscard]] bool IsAvailable() const { return !IsFull() && IsClean(); }
  [[nodiscard]] bool IsDirty() const { return !IsClean() && !IsFull(); }

  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "Seat", Seat);
    engine::Field(v, "ParticleSpawnPoint", ParticleSpawnPoint);
  }
};

/// The manager seats a ready customer on the first available seat; 1 s of real time later it walks
/// there. A meal lasts the eating time (scaled seconds) from the first frame the customer is found
/// at the end of a path; then, once the next stage has a standing slot, the customer is fed, handed
/// to the pipeline and leaves its leftovers: the seat is dirty until the table is cleaned. A table
/// whose seats are all dirty shows flies and, 10 s of real time later, a pulsing clean prompt (one
/// prompt per restaurant kind at a time).
class TableController final : public BuildingControllerBase {
  ENGINE_COMPONENT(TableController, "TableController")

 public:
  TableController() = default;
  TableController(const TableController& other);

  /// A table was bought during play (not one restored from the save).
  static inline engine::StaticEvent<> OnTableActivated;

  [[nodiscard]] bool IsThereAvailableSeat() const;
  /// The index of the first available seat; -1 when none.
  [[nodiscard]] int GetFirstAvailableSeat() const;
  [[nodiscard]] bool IsTableDirty() const;
  [[nodiscard]] bool IsTableCompletelyDirty() const;
  void SitPassenger(PassengerController& passengerController);
  void EmptySeat(TableSeat& seat);
  /// Takes the leftovers off every dirty seat (held seats are left alone) and raises the mission signal.
  void Clean();
  void EnableCleanCanvas();
  void DisableCleanCanvas();
  /// The point a cleaner walks to: 95% of the way from the table's centre to the zone's box point
  /// nearest to `from`. False (and zero) without a zone box.
  bool TryGetClosestWorkingPoint(const engine::Transform& from, engine::Vector3& closestPoint) const;

  void ActivateBuilding() override;
  void Dispose() override;

  [[nodiscard]] std::vector<TableSeat>& TableSeats() { return _tableSeats; }
  [[nodiscard]] const std::vector<TableSeat>& TableSeats() const { return _tableSeats; }
  [[nodiscard]] RestaurantManager* GetRestaurantManager() const;
  [[nodiscard]] float EatingTime() const { return _passengerProcessIterationTime; }
  [[nodiscard]] bool IsCleanCanvasShown() const;
  [[nodiscard]] bool IsFlyParticleShown() const;
  [[nodiscard]] static bool IsHamburgerCleanCanvasEnabled() { return _isHamburgerCleanCanvasEnabled; }
  [[nodiscard]] static bool IsCoffeeCleanCanvasEnabled() { return _isCoffeeCleanCanvasEnabled; }

  void Awake() override;
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<TableSeat> _tableSeats;
  engine::Handle<engine::GameObject> CleanUpEffect;
  engine::Handle<TableTrigger> _tableTrigger;
  float _passengerProcessIterationTime = 20;
  engine::Handle<engine::GameObject> _flyParticle;
  engine::Handle<engine::GameObject> _cleanCanvas;

 private:
  static engine::Routine MealRoutine(engine::Handle<TableController> self);
  [[nodiscard]] RestaurantType OwnRestaurantType() const;
  [[nodiscard]] engine::Tween& CountdownOfOwnType();

  engine::Handle<RestaurantManager> _restaurantManager;
  engine::BoxCollider* _tableTriggerCollider = nullptr;
  engine::Tween _cleanCountdownTweenBurger;
  engine::Tween _cleanCountdownTweenCoffee;
  engine::Tween _cleanCanvasTween;
  static inline bool _isHamburgerCleanCanvasEnabled = false;
  static inline bool _isCoffeeCleanCanvasEnabled = false;

 public:
  static void ResetStatics() {
    OnTableActivated.Clear();
    _isHamburgerCleanCanvasEnabled = false;
    _isCoffeeCleanCanvasEnabled = false;
  }
  ENGINE_STATIC_RESET(TableController, ResetStatics);
};

}  // namespace airport
