// Runs the seating game while it is played: brings in the passengers one at a time and lets the
// player pick one up, carry it over the cabin and drop it on a seat.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Vector.h"
#include "foundation/singletons/SingletonBehaviour.h"
#include "minigames/ragdoll/RagdollPassengerController.h"
#include "minigames/switching/MiniGameType.h"

namespace airport {

class VehicleSeatBehaviour;

/// Under the seating root. Waiting: a press on a waiting passenger holds it. Holding: drags move
/// the target it is pulled to; lifting the finger over a free seat (or pressing on one) seats it,
/// anywhere else sends it back. A seat taken brings the next passenger 0.2 s of real time later,
/// unless the vehicle is full.
class RagdollMiniGameManager final : public SingletonBehaviour<RagdollMiniGameManager> {
  ENGINE_COMPONENT(RagdollMiniGameManager, "RagdollMiniGameManager")

 public:
  RagdollMiniGameManager() = default;
  RagdollMiniGameManager(const RagdollMiniGameManager& other)
      : SingletonBehaviour(other), _spawnPoint(other._spawnPoint), _layerMask(other._layerMask) {}

  /// False when a passenger is picked up; true when none is held or animating any more.
  static inline engine::StaticEvent<bool> OnPassengerPickedUp;
  static void ResetStatics() { OnPassengerPickedUp.Clear(); }

  /// Added to the x of every target point.
  static constexpr float _targetPosOffset = 1.0f;

  void OnRagdollMiniGameStarted(VehicleEnvironment vehicleEnvironment);
  void OnRagdollMiniGameFinished();
  void PickUpPassenger(engine::Vector2 pos);
  void DragPassenger(engine::Vector2 pos, engine::Vector2 delta);
  void OnPointerUp();
  /// A new press while a passenger is held: seats it when the press is on a free seat.
  void DropPassenger(engine::Vector2 pos);
  void DropPassenger(VehicleSeatBehaviour& seat);
  void OnDropPassenger(VehicleSeatBehaviour& seat);
  /// The game is being left: no more input, a held passenger stops where it is.
  void ResetPassenger();

  void AddToPassengersAnimating(RagdollPassengerController* passengerController);
  void RemoveFromPassengersAnimating(RagdollPassengerController* passengerController);
  [[nodiscard]] bool IsPassengerAnimating() const { return !PassengersInAnimation.empty(); }
  [[nodiscard]] bool HasPickedUpPassenger() const { return _pickedUpPassenger.Get() != nullptr; }
  [[nodiscard]] RagdollPassengerController* PickedUpPassenger() const { return _pickedUpPassenger.Get(); }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _spawnPoint;
  engine::LayerMask _layerMask;
  engine::Vector3 TargetPos{};
  VehicleEnvironment CurrentVehicleEnvironment = VehicleEnvironment::None;
  std::vector<engine::Handle<RagdollPassengerController>> PassengersInAnimation;

 protected:
  void OnAwake() override {}

 private:
  void GeneratePassenger();
  void StopHoldingInput();
  void PlayMediumHaptic();

  engine::Handle<RagdollPassengerController> _pickedUpPassenger;

  ENGINE_STATIC_RESET(RagdollMiniGameManager, ResetStatics);
};

}  // namespace airport
