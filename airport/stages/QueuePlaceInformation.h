// The record of one queue slot: its number, whether it is free, its member and the member's progress.
#pragma once

#include <cstdint>

#include "engine/core/Handle.h"

namespace airport {

class PassengerController;

enum class QueuePlaceState : std::int32_t { Empty = 0, WaitingForPassenger = 1, Occupied = 2 };

class QueuePlaceInformation {
 public:
  QueuePlaceInformation() = default;
  QueuePlaceInformation(int index, bool isIndexAvailable, PassengerController* member);

  int Index = 0;
  bool IsIndexAvailable = false;
  engine::Handle<PassengerController> Member;
  QueuePlaceState CurrentState = QueuePlaceState::Empty;

  void SetState(QueuePlaceState state) { CurrentState = state; }
  /// The member walks here: taken, WaitingForPassenger.
  void FillPlace(PassengerController* passenger);
  void FreePlace();

  /// The member's pool life when it took the slot (a member pooled since then has left the queue).
  std::uint32_t MemberLife = 0;
};

}  // namespace airport
