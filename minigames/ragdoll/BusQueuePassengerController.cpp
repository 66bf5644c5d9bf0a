#include "minigames/ragdoll/BusQueuePassengerController.h"

#include "airport/stages/QueueManager.h"

namespace airport {

void BusQueuePassengerController::Initialize(QueueManager* queueManager) { _queueManager = queueManager; }

QueueManager* BusQueuePassengerController::GetQueueManager() const {
  return dynamic_cast<QueueManager*>(_queueManager.Get());
}

}  // namespace airport
