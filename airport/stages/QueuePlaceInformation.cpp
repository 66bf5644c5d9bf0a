#include "airport/stages/QueuePlaceInformation.h"

#include "characters/passengers/PassengerController.h"

namespace airport {

QueuePlaceInformation::QueuePlaceInformation(int index, bool isIndexAvailable, PassengerController* member)
    : Index(index), IsIndexAvailable(isIndexAvailable), Member(member) {}

void QueuePlaceInformation::FillPlace(PassengerController* passenger) {
  Member = passenger;
  MemberLife = passenger != nullptr ? passenger->PoolLife() : 0;
  IsIndexAvailable = false;
  CurrentState = QueuePlaceState::WaitingForPassenger;
}

void QueuePlaceInformation::FreePlace() {
  Member = nullptr;
  MemberLife = 0;
  IsIndexAvailable = true;
  CurrentState = QueuePlaceState::Empty;
}

}  // namespace airport
