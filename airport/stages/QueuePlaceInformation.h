// The record of one queue slot: its number, whether it is free, its member and the member's progress.
#pragma once

#include <cstdint>

#include "characters/passengers/TakenPassenger.h"

namespace airport {

class PassengerController;

enum class QueuePlaceState : std::int32_t { Empty = 0, WaitingForPassenger = 1, Occupied = 2 };

class QueuePlaceInformation {
 public:
  QueuePlaceInformation() = default;
  QueuePlaceInformation(int index, bool isIndexAvailable, PassengerController* member);

  int Index = 0;
  bool IsIndexAvailable = false;
  /// The member as it took the slot: gone once it was pooled (it has left the queue).
  TakenPassenger Member;
  QueuePlaceState CurrentState = QueuePlaceState::Empty;

  void SetState(QueuePlaceState state) { CurrentState = state; }
  /// The member walks here: taken, WaitingForPassenger.
  void FillPlace(PassengerController* passenger);
  /// The same, for a member moving up from another slot (taken as it was there).
  void FillPlace(const TakenPassenger& member);
  void FreePlace();
};

}  // namespace airport
