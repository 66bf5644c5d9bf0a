/*
 * Keeps a passenger's state inside a store: its stage, its status, the place slot it holds and the
 * good in its hand. The shelf routine calls OnItemCarryingStarted when a good is handed over, and
 * the cash desk calls Leave and then resets status and stage. Slots are marked taken or free
 * through the Place itself, so the status changes here must keep that marking in step.
 */
#include "economy/stores/StoreCustomerBehaviour.h"

#include "characters/base/CharacterAnimationController.h"
#include "characters/feedback/CustomerBubbleBehaviour.h"
#include "characters/passengers/PassengerController.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"

namespace airport {

StoreCustomerBehaviour::StoreCustomerBehaviour(const StoreCustomerBehaviour& other)
    : engine::Component(other),
      _alcoholBottle(other._alcoholBottle),
      _chocolate(other._chocolate),
      _perfumeBottle(other._perfumeBottle),
      _tshirt(other._tshirt),
      _pants(other._pants),
      _shoes(other._shoes) {}

void StoreCustomerBehaviour::Awake() {
  _customerBubbleBehaviour = GetGameObject().GetComponentInChildren<CustomerBubbleBehaviour>(true);
  _passengerController = GetComponent<PassengerController>();
}

void StoreCustomerBehaviour::SetProcessStatus(StoreProcessStatus status) {
  _currentStoreProcessStatus = status;
  // Only the reference to the place is dropped; the availability of its slot is not touched by
  // this overload.
  if (status == StoreProcessStatus::Outside) {
    _currentPlace = nullptr;
    _currentPlaceLocationData.reset();
  }
}

bool StoreCustomerBehaviour::SetProcessStatus(StoreProcessStatus status, Place* newPlace,
                                              std::optional<IndexVector3Pair> newPlaceLocation) {
  // A refused move changes nothing: the customer keeps its old status, place and slot.
  if (!newPlaceLocation || newPlace == nullptr || !newPlace->IsIndexAvailable(newPlaceLocation->index)) return false;
  // Must run before the place is overwritten, since it frees whatever the fields still point to.
  // Moving from standing slot 2 to queue slot 0 makes slot 2 available again and leaves the
  // marking of slot 0 alone, because queue slots are not filled below.
  if (_currentStoreProcessStatus == StoreProcessStatus::InStandingArea) FreeUpCurrentPlace();
  _currentStoreProcessStatus = status;
  _currentPlace = newPlace;
  _currentPlaceLocationData = newPlaceLocation;
  if (status != StoreProcessStatus::InQueue) FillNewPlaceLocation();
  return true;
}

void StoreCustomerBehaviour::FreeUpCurrentPlace() {
  if (Place* place = _currentPlace.Get(); place != nullptr && _currentPlaceLocationData)
    place->ToggleAvailability(_currentPlaceLocationData->index, true);
}

void StoreCustomerBehaviour::FillNewPlaceLocation() {
  if (Place* place = _currentPlace.Get(); place != nullptr && _currentPlaceLocationData)
    place->ToggleAvailability(_currentPlaceLocationData->index, false);
}

engine::GameObject* StoreCustomerBehaviour::HandModel(StoreItemType itemType) const {
  switch (itemType) {
    case StoreItemType::AlcoholBottle: return _alcoholBottle.Get();
    case StoreItemType::Chocolate: return _chocolate.Get();
    case StoreItemType::PerfumeBottle: return _perfumeBottle.Get();
    case StoreItemType::Tshirt: return _tshirt.Get();
    case StoreItemType::Pants: return _pants.Get();
    case StoreItemType::Shoes: return _shoes.Get();
    // Has no model for the hand, so it shares the null result with values outside the enum.
    case StoreItemType::HangTshirt: break;
  }
  return nullptr;
}

void StoreCustomerBehaviour::OnItemCarryingStarted(StoreItemType itemType) {
  const auto kind = static_cast<int>(itemType);
  // Depends on the carried goods being numbered from 0 up to just below HangTshirt; a good added
  // after it would be rejected here. The early return leaves bubble, animation and hand unchanged.
  if (kind < 0 || kind >= static_cast<int>(StoreItemType::HangTshirt)) {
    engine::Debug::LogError("StoreCustomerBehaviour '" + GetGameObject().Name() + "': itemType " +
                            std::to_string(kind) + " is not a good a customer carries");
    return;
  }
  if (_customerBubbleBehaviour != nullptr) _customerBubbleBehaviour->ToggleCanvas(false);
  if (_passengerController != nullptr)
    if (CharacterAnimationController* animation = _passengerController->GetCharacterAnimationController())
      animation->ToggleCarrying(true);
  engine::GameObject* model = HandModel(itemType);
  if (model != nullptr) model->SetActive(true);
  // Stored even when null, so that Leave and ResetCustomer hide exactly what was shown last, or
  // nothing.
  _currentItemInHand = model;
}

void StoreCustomerBehaviour::Leave() {
  if (_passengerController != nullptr) {
    _passengerController->ToggleBaggage(true);
    if (CharacterAnimationController* animation = _passengerController->GetCharacterAnimationController())
      animation->ToggleCarrying(false);
  }
  if (engine::GameObject* item = _currentItemInHand.Get()) item->SetActive(false);
}

// Clears the store state and hides the good, but unlike Leave it does not touch the baggage or the
// carrying animation.
void StoreCustomerBehaviour::ResetCustomer() {
  currentStoreStage = StoreStage::None;
  _currentStoreProcessStatus = StoreProcessStatus::None;
  _currentPlace = nullptr;
  _currentPlaceLocationData.reset();
  IsShopDone = false;
  isReadyForNextStoreStage = false;
  if (engine::GameObject* item = _currentItemInHand.Get()) item->SetActive(false);
}

void StoreCustomerBehaviour::VisitFields(engine::FieldVisitor& v) {
  // Only the hand models are visited, the same six the copy constructor takes over; Awake finds
  // the bubble and the passenger controller for each instance.
  engine::Component::VisitFields(v);
  engine::Field(v, "_alcoholBottle", _alcoholBottle);
  engine::Field(v, "_chocolate", _chocolate);
  engine::Field(v, "_perfumeBottle", _perfumeBottle);
  engine::Field(v, "_tshirt", _tshirt);
  engine::Field(v, "_pants", _pants);
  engine::Field(v, "_shoes", _shoes);
}

}  // namespace airport
