// The dummy passengers standing in the bus stop's queue between seating games.
#pragma once

#include "characters/base/CharacterControllerBase.h"
#include "engine/core/Handle.h"

namespace airport {

class AIMovementController;
class QueueManager;

/// A dummy takes the queue's first free slot, marks it taken and walks there; it frees the slot
/// when disposed. While enabled it disposes itself with the level.
class BusQueuePassengerController final : public CharacterControllerBase {
  ENGINE_COMPONENT(BusQueuePassengerController, "BusQueuePassengerController")

 public:
  BusQueuePassengerController() = default;
  BusQueuePassengerController(const BusQueuePassengerController& other)
      : CharacterControllerBase(other), _isDummyPassengerForBusGate(other._isDummyPassengerForBusGate) {}

  void Initialize(QueueManager* queueManager);
  /// Only for a dummy: the first free slot, taken and walked to; without one it stays where it is.
  void GoToQueue();
  /// Frees its slot, if any, and destroys its object.
  void Dispose();
  [[nodiscard]] QueueManager* GetQueueManager() const;
  /// The queue slot it holds; -1 when none.
  [[nodiscard]] int QueueIndex() const { return _queueIndex; }
  [[nodiscard]] AIMovementController* Movement() const;

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  bool _isDummyPassengerForBusGate = true;

 private:
  engine::Handle<engine::Component> _queueManager;
  int _queueIndex = -1;
};

}  // namespace airport
