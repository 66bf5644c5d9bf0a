/*
 * Manages one dummy passenger's place in a queue. Initialize supplies the queue, GoToQueue
 * reserves a slot and starts the walk, and Dispose gives the slot back. The slot index links the
 * last two: -1 means there is nothing to give back.
 */
#include "minigames/ragdoll/BusQueuePassengerController.h"

#include "airport/game/InGameController.h"
#include "airport/stages/QueueManager.h"
#include "characters/movement/AIMovementController.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"

namespace airport {

void BusQueuePassengerController::VisitFields(engine::FieldVisitor& v) {
  CharacterControllerBase::VisitFields(v);
  engine::Field(v, "_isDummyPassengerForBusGate", _isDummyPassengerForBusGate);
}

void BusQueuePassengerController::OnEnable() {
  InGameController::LevelDisposed.Add(*this, &BusQueuePassengerController::Dispose);
}

void BusQueuePassengerController::OnDisable() {
  InGameController::LevelDisposed.Remove(*this, &BusQueuePassengerController::Dispose);
}

void BusQueuePassengerController::Initialize(QueueManager* queueManager) {
  // Kept as a handle to the base Component, so GetQueueManager has to cast it back.
  _queueManager = queueManager != nullptr ? engine::Handle<engine::Component>(*queueManager) : nullptr;
}

QueueManager* BusQueuePassengerController::GetQueueManager() const {
  return dynamic_cast<QueueManager*>(_queueManager.Get());
}

AIMovementController* BusQueuePassengerController::Movement() const {
  return dynamic_cast<AIMovementController*>(GetCharacterMovementController());
}

void BusQueuePassengerController::GoToQueue() {
  QueueManager* queue = GetQueueManager();
  if (!_isDummyPassengerForBusGate || queue == nullptr) return;
  const auto slot = queue->GetFirstAvailableIndex();
  if (!slot) return;
  _queueIndex = slot->index;
  // The slot is marked as taken before the walk begins, so another dummy asking meanwhile is given
  // a different one.
  queue->ToggleAvailability(_queueIndex, false);
  if (AIMovementController* movement = Movement()) movement->MoveToPoint(slot->vectorDatum);
}

void BusQueuePassengerController::Dispose() {
  // The slot must be freed before the object goes, or it would stay taken with nobody in it.
  if (QueueManager* queue = GetQueueManager(); queue != nullptr && _queueIndex >= 0)
    queue->ToggleAvailability(_queueIndex, true);
  _queueIndex = -1;
  GetWorld().Destroy(GetGameObject());
}

}  // namespace airport
