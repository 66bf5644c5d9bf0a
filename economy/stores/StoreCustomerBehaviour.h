// The store part of a pooled passenger: where it is inside a store and the good it carries.
#pragma once

#include <optional>

#include "airport/stages/IndexVector3Pair.h"
#include "airport/stages/Place.h"
#include "characters/tickets/CollectibleType.h"
#include "economy/stores/StoreStage.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace airport {

class CustomerBubbleBehaviour;
class PassengerController;

/// While the passenger is inside a store this part, not the passenger's own status, says where it
/// is. Standing slots are marked taken by the customer; queue slots never are (the queue keeps
/// its own order). `IsShopDone` keeps a passenger from shopping twice until it goes back to the pool.
class StoreCustomerBehaviour final : public engine::Component {
  ENGINE_COMPONENT(StoreCustomerBehaviour, "StoreCustomerBehaviour")

 public:
  StoreCustomerBehaviour() = default;
  StoreCustomerBehaviour(const StoreCustomerBehaviour& other);

  /// Only the status; Outside also forgets the place and slot.
  void SetProcessStatus(StoreProcessStatus status);
  /// Moves into a slot of `newPlace`: false, changing nothing, when no slot is given or it is taken.
  /// Leaving a standing slot frees it; a new slot is marked taken unless it is a queue's.
  bool SetProcessStatus(StoreProcessStatus status, Place* newPlace, std::optional<IndexVector3Pair> newPlaceLocation);
  void FreeUpCurrentPlace();
  void FillNewPlaceLocation();
  /// The customer took a good: the bubble closes, the carrying pose starts and the good shows in
  /// its hand. HangTshirt or an unknown kind is refused with an error line naming "itemType".
  void OnItemCarryingStarted(StoreItemType itemType);
  /// Handed back to the stages: baggage shows again, the carrying pose ends, the good is hidden.
  void Leave();
  /// Back to the pooled state (the passenger's reset calls it).
  void ResetCustomer();

  [[nodiscard]] StoreStage CurrentStoreStage() const { return currentStoreStage; }
  void SetCurrentStoreStage(StoreStage stage) { currentStoreStage = stage; }
  [[nodiscard]] StoreProcessStatus CurrentStoreProcessStatus() const { return _currentStoreProcessStatus; }
  [[nodiscard]] Place* CurrentPlace() const { return _currentPlace.Get(); }
  [[nodiscard]] const std::optional<IndexVector3Pair>& CurrentPlaceLocationData() const {
    return _currentPlaceLocationData;
  }
  [[nodiscard]] CustomerBubbleBehaviour* GetCustomerBubbleBehaviour() const { return _customerBubbleBehaviour; }
  [[nodiscard]] PassengerController* GetPassengerController() const { return _passengerController; }
  /// The hand-held model shown now; null before the first good and after it was hidden.
  [[nodiscard]] engine::GameObject* CurrentItemInHand() const { return _currentItemInHand.Get(); }

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _alcoholBottle, _chocolate, _perfumeBottle, _tshirt, _pants, _shoes;
  bool IsShopDone = false;
  bool isReadyForNextStoreStage = true;

 private:
  [[nodiscard]] engine::GameObject* HandModel(StoreItemType itemType) const;

  StoreStage currentStoreStage = StoreStage::None;
  StoreProcessStatus _currentStoreProcessStatus = StoreProcessStatus::None;
  engine::Handle<Place> _currentPlace;
  std::optional<IndexVector3Pair> _currentPlaceLocationData;
  CustomerBubbleBehaviour* _customerBubbleBehaviour = nullptr;  ///< among the passenger's children
  PassengerController* _passengerController = nullptr;          ///< on the same object
  engine::Handle<engine::GameObject> _currentItemInHand;
};

}  // namespace airport
