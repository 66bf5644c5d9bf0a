/*
 * Holds where a passenger stands in the restaurant process and switches its food objects on and
 * off to match. Callers move it between slots with SetProcessStatus, which keeps the availability
 * marks of the Place in step. They then report food events: a carrying method picks the current
 * tray or hand item, OnSittingTheTable puts a copy of the tray on the plate, and OnLeavingSeat
 * hides the hand item. The seat is stored as a table and an index and looked up on each use.
 * ResetCustomer clears this state so that the passenger can be used again.
 */
#include "economy/restaurants/RestaurantCustomerBehaviour.h"

#include "characters/base/CharacterAnimationController.h"
#include "characters/feedback/CustomerBubbleBehaviour.h"
#include "characters/passengers/PassengerController.h"
#include "economy/restaurants/FoodBehaviour.h"
#include "economy/restaurants/TableController.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"

namespace airport {

namespace {
// Both overloads accept null, so a product without a tray or hand item needs no check at the call.
void SetShown(engine::GameObject* go, bool shown) {
  if (go != nullptr) go->SetActive(shown);
}
void SetShown(FoodBehaviour* food, bool shown) {
  if (food != nullptr) food->GetGameObject().SetActive(shown);
}
}  // namespace

// Copies only the food references, the same ones VisitFields lists. Status, place, seat and hunger
// start from their defaults, so a copy never claims a slot that the source holds.
RestaurantCustomerBehaviour::RestaurantCustomerBehaviour(const RestaurantCustomerBehaviour& other)
    : engine::Component(other),
      _foodParent(other._foodParent),
      _hamburger(other._hamburger),
      _coffee(other._coffee),
      _donut(other._donut),
      _hamburgerInHand(other._hamburgerInHand),
      _coffeeInHand(other._coffeeInHand),
      _donutInHand(other._donutInHand),
      _cokeInHand(other._cokeInHand) {}

void RestaurantCustomerBehaviour::Awake() {
  _customerBubbleBehaviour = GetGameObject().GetComponentInChildren<CustomerBubbleBehaviour>(true);
  _passengerController = GetGameObject().GetComponent<PassengerController>();
}

bool RestaurantCustomerBehaviour::SetProcessStatus(RestaurantProcessStatus status, Place* newPlace,
                                                   std::optional<IndexVector3Pair> newPlaceLocation) {
  if (!newPlaceLocation) return false;
  // The old slot has to be freed before the fields below are overwritten, since FreeUpCurrentPlace
  // reads them. Moving from standing slot 2 to slot 4 marks index 2 available and then index 4
  // taken; moving to the same slot leaves it taken.
  if (_currentRestaurantProcessStatus == RestaurantProcessStatus::InStandingArea) FreeUpCurrentPlace();
  _currentRestaurantProcessStatus = status;
  _currentPlace = newPlace;
  _currentPlaceLocationData = newPlaceLocation;
  if (status != RestaurantProcessStatus::InQueue) FillNewPlaceLocation();
  return true;
}

// Does not touch availability. A customer leaving a standing slot this way needs
// FreeUpCurrentPlace called first: after Outside the slot can no longer be found, and after
// another status the longer overload no longer sees InStandingArea and frees nothing.
void RestaurantCustomerBehaviour::SetProcessStatus(RestaurantProcessStatus status) {
  if (status == RestaurantProcessStatus::Outside) {
    _currentPlace = nullptr;
    _currentPlaceLocationData.reset();
  }
  _currentRestaurantProcessStatus = status;
}

// Needs both the place and the slot, otherwise it does nothing. The customer still remembers them
// afterwards, so this alone does not end its stay.
void RestaurantCustomerBehaviour::FreeUpCurrentPlace() {
  if (Place* place = _currentPlace.Get(); place != nullptr && _currentPlaceLocationData)
    place->ToggleAvailability(_currentPlaceLocationData->index, true);
}

void RestaurantCustomerBehaviour::FillNewPlaceLocation() {
  if (Place* place = _currentPlace.Get(); place != nullptr && _currentPlaceLocationData)
    place->ToggleAvailability(_currentPlaceLocationData->index, false);
}

void RestaurantCustomerBehaviour::SetCarrying(bool carrying) const {
  if (_passengerController == nullptr) return;
  if (CharacterAnimationController* animation = _passengerController->GetCharacterAnimationController())
    animation->ToggleCarrying(carrying);
}

// Baggage hidden here comes back in OnLeavingSeat. The hand item is only chosen at this point; it
// is shown once the customer sits down.
void RestaurantCustomerBehaviour::OnFoodCarryingStarted(ProductType productType) {
  if (_customerBubbleBehaviour != nullptr) _customerBubbleBehaviour->DisableCustomerBubble();
  SetCarrying(true);
  if (_passengerController != nullptr) _passengerController->ToggleBaggage(false);
  switch (productType) {
    case ProductType::Donut:
      _currentFoodWithTray = _donut;
      _currentFoodInHand = _donutInHand;
      break;
    case ProductType::Coffee:
      _currentFoodWithTray = _coffee;
      _currentFoodInHand = _coffeeInHand;
      break;
    case ProductType::Burger:
      _currentFoodWithTray = _hamburger;
      _currentFoodInHand = _hamburgerInHand;
      break;
    case ProductType::Coke:
    case ProductType::None: break;  // no tray for these: what was chosen stays
  }
  SetShown(_currentFoodWithTray.Get(), true);
}

// Unlike the kitchen's variant, this leaves bubble, baggage and tray alone and shows the hand item
// at once.
void RestaurantCustomerBehaviour::OnFoodCarrying(ProductType productType) {
  SetCarrying(true);
  switch (productType) {
    case ProductType::Coke: _currentFoodInHand = _cokeInHand; break;
    case ProductType::Coffee: _currentFoodInHand = _coffeeInHand; break;
    case ProductType::Burger: _currentFoodInHand = _hamburgerInHand; break;
    case ProductType::Donut:
    case ProductType::None: break;  // no hand item for these: what was chosen stays
  }
  SetShown(_currentFoodInHand.Get(), true);
}

void RestaurantCustomerBehaviour::OnSittingTheTable() {
  TableSeat* seat = GetTableSeat();
  FoodBehaviour* tray = _currentFoodWithTray.Get();
  // Without a seat or a tray no copy is made, but the hand item is still shown below.
  if (seat != nullptr && tray != nullptr) {
    engine::GameObject* plate = seat->Seat.PlateTransform.Get();
    // The tray is copied rather than moved because it belongs to the customer and is shown again
    // for a later meal. Without a plate the copy gets no parent, and its zero local position is
    // then the world origin.
    engine::GameObject& copy =
        GetWorld().Instantiate(tray->GetGameObject(), plate != nullptr ? &plate->GetTransform() : nullptr);
    copy.GetTransform().SetLocalPosition(engine::Vector3{});
    copy.SetActive(true);
    if (FoodBehaviour* food = copy.GetComponent<FoodBehaviour>()) {
      food->OnSittingTheTable();
      // The seat keeps the copy, so the food on the table can be reached without the customer.
      seat->FoodBehaviour = food;
    }
  }
  SetShown(_currentFoodInHand.Get(), true);
  SetShown(tray, false);
}

void RestaurantCustomerBehaviour::OnLeavingSeat() {
  if (_passengerController != nullptr) _passengerController->ToggleBaggage(true);
  SetShown(_currentFoodInHand.Get(), false);
}

// The slot is forgotten, not freed, so a standing slot still held must be released before this
// call. The chosen tray and hand item are hidden but stay selected until the next food event
// replaces them.
void RestaurantCustomerBehaviour::ResetCustomer() {
  _currentRestaurantStage = RestaurantStage::None;
  _currentPlaceLocationData.reset();
  _currentPlace = nullptr;
  isReadyForNextRestaurantStage = false;
  _currentRestaurantProcessStatus = RestaurantProcessStatus::None;
  _isHungry = true;
  _table = nullptr;
  _seatIndex = -1;
  if (_customerBubbleBehaviour != nullptr) _customerBubbleBehaviour->DisableCustomerBubble();
  SetShown(_currentFoodInHand.Get(), false);
  SetShown(_currentFoodWithTray.Get(), false);
}

// The index is checked against the table's current seats on each call: with 4 seats, 0 to 3 give a
// seat, while 4 or the initial -1 give null. The pointer leads into the table's own list, so it
// should not be kept.
TableSeat* RestaurantCustomerBehaviour::GetTableSeat() const {
  TableController* table = _table.Get();
  if (table == nullptr || _seatIndex < 0 || static_cast<std::size_t>(_seatIndex) >= table->TableSeats().size())
    return nullptr;
  return &table->TableSeats()[static_cast<std::size_t>(_seatIndex)];
}

void RestaurantCustomerBehaviour::SetTableSeat(TableController* table, int seatIndex) {
  _table = table;
  _seatIndex = seatIndex;
}

// When this returns false, position and rotation are left as the caller passed them.
bool RestaurantCustomerBehaviour::TryGetSeatPose(engine::Vector3& position, engine::Quaternion& rotation) const {
  if (_currentRestaurantStage != RestaurantStage::Table) return false;
  const TableSeat* seat = GetTableSeat();
  const StandingBehaviour* stand = seat != nullptr ? seat->Seat.StandingBehaviour.Get() : nullptr;
  if (stand == nullptr) return false;
  // The customer sits on the parent of the stand's sit point (the stand itself without one).
  const engine::Transform* at = &stand->GetTransform();
  if (const engine::GameObject* sit = stand->_sitPoint.Get(); sit != nullptr && sit->GetTransform().Parent() != nullptr)
    at = sit->GetTransform().Parent();
  position = at->Position();
  rotation = at->Rotation();
  return true;
}

void RestaurantCustomerBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_foodParent", _foodParent);
  engine::Field(v, "_hamburger", _hamburger);
  engine::Field(v, "_coffee", _coffee);
  engine::Field(v, "_donut", _donut);
  engine::Field(v, "_hamburgerInHand", _hamburgerInHand);
  engine::Field(v, "_coffeeInHand", _coffeeInHand);
  engine::Field(v, "_donutInHand", _donutInHand);
  engine::Field(v, "_cokeInHand", _cokeInHand);
}

}  // namespace airport
