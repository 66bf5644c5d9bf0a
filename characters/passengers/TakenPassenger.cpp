/*
 * Pairs a handle with the passenger's enable count at the time of taking, so a reused pooled
 * object can be told from the passenger that was taken.
 */
#include "characters/passengers/TakenPassenger.h"

#include "characters/passengers/PassengerController.h"
#include "engine/core/GameObject.h"

namespace airport {

TakenPassenger::TakenPassenger(PassengerController* passenger)
    : _passenger(passenger), _life(passenger != nullptr ? passenger->PoolLife() : 0) {}

PassengerController* TakenPassenger::Get() const {
  PassengerController* p = GetInSameLife();
  return p != nullptr && p->GetGameObject().ActiveInHierarchy() ? p : nullptr;
}

// Taken in life 3 and enabled again, the object counts 4 and reads as null here.
PassengerController* TakenPassenger::GetInSameLife() const {
  PassengerController* p = _passenger.Get();
  return p != nullptr && p->PoolLife() == _life ? p : nullptr;
}

PassengerController* TakenPassenger::GetInAnyLife() const { return _passenger.Get(); }

bool operator==(const TakenPassenger& a, const TakenPassenger& b) {
  return a._passenger.Get() == b._passenger.Get() && a._life == b._life;
}

}  // namespace airport
