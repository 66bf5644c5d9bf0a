// The dummy passengers standing in the bus-gate queue of the seating mini-game.
#pragma once

#include "characters/base/CharacterControllerBase.h"
#include "engine/core/Handle.h"

namespace airport {

class QueueManager;

/// The queue walk itself comes with the seating mini-game; for now the controller holds its queue.
class BusQueuePassengerController final : public CharacterControllerBase {
  ENGINE_COMPONENT(BusQueuePassengerController, "BusQueuePassengerController")

 public:
  void Initialize(QueueManager* queueManager);
  void GoToQueue() {}
  void Dispose() {}
  [[nodiscard]] QueueManager* GetQueueManager() const;

 private:
  engine::Handle<engine::Component> _queueManager;
};

}  // namespace airport
