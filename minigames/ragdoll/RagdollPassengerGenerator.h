// Makes the seating game's passengers, one at a time, and clears them when a game starts or ends.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "foundation/singletons/SingletonBehaviour.h"
#include "minigames/ragdoll/BusQueuePassengerController.h"
#include "minigames/ragdoll/RagdollPassengerController.h"

namespace engine {
class Transform;
}

namespace airport {

/// A scene singleton. Clearing the passengers (dummies or seating ones) also resets every seat,
/// which pays one ticket gain per seat of both vehicles. The bus queue's dummy spawning is not
/// part of this build: the generator keeps its pause flag for the game's start and end.
class RagdollPassengerGenerator final : public SingletonBehaviour<RagdollPassengerGenerator> {
  ENGINE_COMPONENT(RagdollPassengerGenerator, "RagdollPassengerGenerator")

 public:
  RagdollPassengerGenerator() = default;
  RagdollPassengerGenerator(const RagdollPassengerGenerator& other)
      : SingletonBehaviour(other),
        _ragdollPassengerController(other._ragdollPassengerController),
        _busQueuePassengerController(other._busQueuePassengerController),
        _generationPoint(other._generationPoint),
        _generationFrequency(other._generationFrequency) {}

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

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<RagdollPassengerController> _ragdollPassengerController;
  engine::Handle<BusQueuePassengerController> _busQueuePassengerController;
  engine::Handle<engine::GameObject> _generationPoint;
  float _generationFrequency = 6.0f;

 protected:
  void OnAwake() override;

 private:
  bool _isGPRPaused = false;
  std::vector<engine::Handle<BusQueuePassengerController>> _busQueuePassengers;
  std::vector<engine::Handle<RagdollPassengerController>> _ragdollPassengers;
};

}  // namespace airport
