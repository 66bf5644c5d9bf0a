// The restaurant-customer part of a passenger: its place, station and seat there, its food, its hunger.
#pragma once

#include <optional>

#include "airport/stages/IndexVector3Pair.h"
#include "airport/stages/Place.h"
#include "economy/restaurants/FoodBehaviour.h"
#include "economy/restaurants/RestaurantTypes.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace airport {

class CustomerBubbleBehaviour;
class PassengerController;
class TableController;
struct TableSeat;

/// Keeps the state the restaurant manager, its stations, the tables and the vending machines
/// drive, and shows the food; it decides nothing itself. A passenger is hungry from creation
/// until a meal or a drink, and hungry again once it returns to the pool.
class RestaurantCustomerBehaviour final : public engine::Component {
  ENGINE_COMPONENT(RestaurantCustomerBehaviour, "RestaurantCustomerBehaviour")

 public:
  RestaurantCustomerBehaviour() = default;
  RestaurantCustomerBehaviour(const RestaurantCustomerBehaviour& other);

  /// Moves the customer into a standing slot or a queue. No slot: false and nothing changes.
  /// A standing slot held is freed; the new slot is marked taken unless it is a queue's.
  bool SetProcessStatus(RestaurantProcessStatus status, Place* newPlace,
                        std::optional<IndexVector3Pair> newPlaceLocation);
  /// Only the status; Outside also forgets the place and slot (nothing is freed).
  void SetProcessStatus(RestaurantProcessStatus status);
  void FreeUpCurrentPlace();
  void FillNewPlaceLocation();

  /// A kitchen hands out food: bubble hidden, carrying pose, baggage hidden, the product's tray shown.
  void OnFoodCarryingStarted(ProductType productType);
  /// A vending machine hands out an item: carrying pose and the item in hand.
  void OnFoodCarrying(ProductType productType);
  /// Seated: a copy of the tray goes onto the seat's plate, the item shows in hand, the tray goes.
  void OnSittingTheTable();
  /// Leaving the seat: baggage shown again, the hand item hidden.
  void OnLeavingSeat();
  void FillBelly() { _isHungry = false; }
  /// Back to the pooled state: no stage, place or status, hungry, bubble and food hidden.
  void ResetCustomer();

  [[nodiscard]] bool IsHungry() const { return _isHungry; }
  [[nodiscard]] RestaurantStage CurrentRestaurantStage() const { return _currentRestaurantStage; }
  void SetCurrentRestaurantStage(RestaurantStage stage) { _currentRestaurantStage = stage; }
  [[nodiscard]] RestaurantProcessStatus CurrentRestaurantProcessStatus() const {
    return _currentRestaurantProcessStatus;
  }
  [[nodiscard]] Place* CurrentPlace() const { return _currentPlace.Get(); }
  [[nodiscard]] const std::optional<IndexVector3Pair>& CurrentPlaceLocationData() const {
    return _currentPlaceLocationData;
  }
  /// The seat a table gave; null when none (or the table is gone).
  [[nodiscard]] TableSeat* GetTableSeat() const;
  void SetTableSeat(TableController* table, int seatIndex);
  /// At the table stage with a seat: where the customer sits (the seat's stand) and its rotation.
  [[nodiscard]] bool TryGetSeatPose(engine::Vector3& position, engine::Quaternion& rotation) const;
  [[nodiscard]] PassengerController* GetPassengerController() const { return _passengerController; }
  [[nodiscard]] CustomerBubbleBehaviour* GetCustomerBubbleBehaviour() const { return _customerBubbleBehaviour; }
  [[nodiscard]] FoodBehaviour* CurrentFoodWithTray() const { return _currentFoodWithTray.Get(); }
  [[nodiscard]] engine::GameObject* CurrentFoodInHand() const { return _currentFoodInHand.Get(); }

  /// The last station has finished with the customer; the next station's routine may take it.
  bool isReadyForNextRestaurantStage = false;

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _foodParent;
  engine::Handle<FoodBehaviour> _hamburger;
  engine::Handle<FoodBehaviour> _coffee;
  engine::Handle<FoodBehaviour> _donut;
  engine::Handle<engine::GameObject> _hamburgerInHand;
  engine::Handle<engine::GameObject> _coffeeInHand;
  engine::Handle<engine::GameObject> _donutInHand;
  engine::Handle<engine::GameObject> _cokeInHand;

 private:
  void SetCarrying(bool carrying) const;

  CustomerBubbleBehaviour* _customerBubbleBehaviour = nullptr;  ///< among the descendants
  PassengerController* _passengerController = nullptr;          ///< same object
  RestaurantStage _currentRestaurantStage = RestaurantStage::None;
  std::optional<IndexVector3Pair> _currentPlaceLocationData;
  engine::Handle<Place> _currentPlace;
  RestaurantProcessStatus _currentRestaurantProcessStatus = RestaurantProcessStatus::None;
  engine::Handle<TableController> _table;
  int _seatIndex = -1;
  engine::Handle<FoodBehaviour> _currentFoodWithTray;
  engine::Handle<engine::GameObject> _currentFoodInHand;
  bool _isHungry = true;
};

}  // namespace airport
