/*
 * Switches a queue slot between free and taken. FillPlace and FreePlace each set member, flag and
 * state together, so the three stay in step.
 */
#include "airport/stages/QueuePlaceInformation.h"

namespace airport {

QueuePlaceInformation::QueuePlaceInformation(int index, bool isIndexAvailable, PassengerController* member)
    : Index(index), IsIndexAvailable(isIndexAvailable), Member(member) {}

void QueuePlaceInformation::FillPlace(PassengerController* passenger) { FillPlace(TakenPassenger(passenger)); }

// Copies the existing record, so a member pooled since it was taken still counts as gone.
void QueuePlaceInformation::FillPlace(const TakenPassenger& member) {
  Member = member;
  IsIndexAvailable = false;
  CurrentState = QueuePlaceState::WaitingForPassenger;
}

void QueuePlaceInformation::FreePlace() {
  Member = TakenPassenger();
  IsIndexAvailable = true;
  CurrentState = QueuePlaceState::Empty;
}

}  // namespace airport
