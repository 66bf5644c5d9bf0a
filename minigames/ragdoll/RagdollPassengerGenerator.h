// Makes the seating game's passengers, one at a time, and clears them when a game starts or ends.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "foundation/singletons/SingletonBehaviour.h"
#include "minigames/ragdoll/BusQueuePassengerController.h"
#include "minigames/ragdoll/RagdollPassengerController.h"

namespace engine {
class Transform;
}

namespace airport {

class BuildingControllerBase;
class QueueManager;

/// A scene singleton. Clearing the passengers (dummies or seating ones) also resets every seat,
/// which pays one ticket gain per seat of both vehicles. Between games it fills the bus stop's
/// queue with standing dummies, one every `_generationFrequency` seconds of game time while a
/// slot is free; the spawning starts 1 s of real time after the generator is created when the
/// seating games are on and the bus stop (the building the queue belongs to) is open.
class RagdollPassengerGenerator final : public SingletonBehaviour<RagdollPassengerGenerator> {
  ENGINE_COMPONENT(RagdollPassengerGenerator, "RagdollPassengerGenerator")

 public:
  RagdollPassengerGenerator() = default;
  RagdollPassengerGenerator(const RagdollPassengerGenerator& other)
      : SingletonBehaviour(other),
        _ragdollPassengerController(other._ragdollPassengerController),
        _busQueuePassengerController(other._busQueuePassengerController),
        _queueManager(other._queueManager),
        _generationPoint(other._generationPoint),
        _generationFrequency(other._generationFrequency) {}

  /// Starts the dummy spawning unless it runs or the seating games are off.
  void StartGeneration();
  void StopGeneration();
  [[nodiscard]] bool IsGenerating() const;

  void PauseGeneration() { _isGPRPaused = true; }
  void ContinueGeneration() { _isGPRPaused = false; }
  [[nodiscard]] bool IsGenerationPaused() const { return _isGPRPaused; }
  /// Disposes every dummy, then resets the seats.
  void DisposeBusQueuePassengers();
  /// Disposes every seating passenger, then resets the seats.
  void DisposeRagdollPassengers();
  /// A seating passenger at the spawn point under the generator, asking for a free seat's flags
  /// (`Two` with none free); none for a dummy.
  RagdollPassengerController* GenerateOnePassenger(engine::Transform& spawnPoint, bool isDummyPassengerForBus);

  [[nodiscard]] const std::vector<engine::Handle<RagdollPassengerController>>& RagdollPassengers() const {
    return _ragdollPassengers;
  }
  [[nodiscard]] const std::vector<engine::Handle<BusQueuePassengerController>>& BusQueuePassengers() const {
    return _busQueuePassengers;
  }
  [[nodiscard]] const std::string& GeneratePassengerRoutineKey() const { return _generatePassengerRoutineKey; }

  void OnEnable() override;
  void OnDisable() override;

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<RagdollPassengerController> _ragdollPassengerController;
  engine::Handle<BusQueuePassengerController> _busQueuePassengerController;
  engine::Handle<QueueManager> _queueManager;
  engine::Handle<engine::GameObject> _generationPoint;
  float _generationFrequency = 6.0f;

 protected:
  void OnAwake() override;

 private:
  static engine::Routine GeneratePassengers(engine::Handle<RagdollPassengerGenerator> self);
  /// One dummy at the generation point, sent to the queue's first free slot.
  void SpawnDummy();
  void Dispose();

  std::string _generatePassengerRoutineKey;
  bool _shouldGeneratePassengerRoutineContinue = false;
  engine::Handle<BuildingControllerBase> RagdollBusBuildingControllerBase;
  bool _isGPRPaused = false;
  std::vector<engine::Handle<BusQueuePassengerController>> _busQueuePassengers;
  std::vector<engine::Handle<RagdollPassengerController>> _ragdollPassengers;
};

}  // namespace airport
