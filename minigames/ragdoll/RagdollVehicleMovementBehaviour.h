// The seating game's vehicle: its doors and roof parts open at the start, and once it is full
// they close and the vehicle drives off, which ends the game.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Vector.h"

namespace airport {

class MiniGame;

/// On the vehicle of an environment; only the shown vehicle listens for the full event.
/// From the full event: 1 s of closing wait, 0.9 s closing, then the drive of 1.5 s ends the game.
class RagdollVehicleMovementBehaviour final : public engine::Component {
  ENGINE_COMPONENT(RagdollVehicleMovementBehaviour, "RagdollVehicleMovementBehaviour")

 public:
  RagdollVehicleMovementBehaviour() = default;
  RagdollVehicleMovementBehaviour(const RagdollVehicleMovementBehaviour& other)
      : engine::Component(other), _exhaustParticle(other._exhaustParticle), _busOpenStuffs(other._busOpenStuffs) {}

  /// (moving) False when the full vehicle starts to leave.
  static inline engine::StaticEvent<bool> OnVehicleMove;
  static void ResetStatics() { OnVehicleMove.Clear(); }

  /// Every part moves up to the world height 15 in 1.4 s.
  void OpenBusStuff();
  /// Every part moves back to its recorded height in 0.9 s; with a callback the closing waits 1 s
  /// first and the callback runs at its end.
  void CloseBusStuff(std::function<void()> tweenCallback);
  void RunVehicle();
  void StartVehicleShake();
  void DoMoveNextPoint();
  /// Back at the recorded position, no tweens, no exhaust.
  void ResetVehicle();
  [[nodiscard]] bool IsVehicleStuffOpened() const { return _isVehicleStuffOpened; }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _exhaustParticle;
  std::vector<engine::Handle<engine::GameObject>> _busOpenStuffs;

 private:
  void SetExhaust(bool on);
  /// The vehicle of the environment it stands in is the bus (the only one that shakes).
  [[nodiscard]] bool IsBus() const;

  std::vector<float> _busOpenStuffFirstPos;
  engine::Vector3 _defaultPos{};
  bool _isVehicleStuffOpened = false;
  engine::Handle<MiniGame> _miniGame;

  ENGINE_STATIC_RESET(RagdollVehicleMovementBehaviour, ResetStatics);
};

}  // namespace airport
