// How many passengers hold a slot of a queue, for the loop tests.
#pragma once

#include "airport/stages/QueueManager.h"
#include "airport/stages/QueuePlaceInformation.h"
#include "characters/passengers/PassengerController.h"

namespace airport::test {

/// Passengers holding a slot of the queue, walking there or arrived.
inline int QueueMembers(const QueueManager& queue) {
  int n = 0;
  for (const QueuePlaceInformation& slot : queue.QueuePlaceInformations())
    if (slot.CurrentState != QueuePlaceState::Empty && slot.Member.GetInAnyLife() != nullptr) ++n;
  return n;
}

}  // namespace airport::test
