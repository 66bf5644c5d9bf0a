/*
 * Sends listed passengers to a queue's free slots, one per call, using up the list from the front.
 * It moves them directly and marks the slot itself, without enqueuing them.
 */
#include "airport/stages/DummyWaitAreaTest.h"

#include "airport/stages/QueueManager.h"
#include "airport/stages/WaitingArea.h"
#include "characters/passengers/PassengerMovementController.h"
#include "engine/core/FieldVisitor.h"

namespace airport {

void DummyWaitAreaTest::MoveToLinePoint() {
  QueueManager* queue = _queueManager.Get();
  if (_passengerMovementController.empty() || queue == nullptr) return;
  auto slot = queue->GetFirstAvailableIndex();
  if (!slot) return;
  if (PassengerMovementController* movement = _passengerMovementController.front().Get())
    movement->MoveToPoint(slot->vectorDatum);
  // The next call asks for the first free slot again, so an unmarked slot would be given to two
  // passengers.
  queue->ToggleAvailability(slot->index, false);
  _passengerMovementController.erase(_passengerMovementController.begin());
}

void DummyWaitAreaTest::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_passengerMovementController", _passengerMovementController);
  engine::Field(v, "_waitingArea", _waitingArea);
  engine::Field(v, "_queueManager", _queueManager);
}

}  // namespace airport
