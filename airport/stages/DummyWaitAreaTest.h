// A development helper of the level: sends listed passengers into a queue one by one.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace airport {

class PassengerMovementController;
class QueueManager;
class WaitingArea;

/// Nothing in the game calls it; level content may bind its two operations.
class DummyWaitAreaTest final : public engine::Component {
  ENGINE_COMPONENT(DummyWaitAreaTest, "DummyWaitAreaTest")

 public:
  /// Does nothing.
  void MoveToWaitingPoint() {}
  /// Sends the first listed passenger to the queue's first free slot, marks that slot taken and
  /// drops the passenger from the list; nothing without a passenger or a free slot.
  void MoveToLinePoint();

  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<engine::Handle<PassengerMovementController>> _passengerMovementController;
  engine::Handle<WaitingArea> _waitingArea;
  engine::Handle<QueueManager> _queueManager;
};

}  // namespace airport
