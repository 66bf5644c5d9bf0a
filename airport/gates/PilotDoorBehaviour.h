// The standing zone in front of a full gate's pilot door: a 2 s gauge that sends the plane off.
#pragma once

#include <string>
#include <vector>

#include "characters/buyzones/ZoneGauge.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace engine {
class Camera;
class Canvas;
class Image;
}  // namespace engine

namespace airport {

class CharacterControllerBase;
class GateController;
class PilotController;
class PlayerController;

/// Under a gate, on its door-zone object (shown by the gate only while the plane is full). The
/// player or the gate's called pilot standing in the zone fills the gauge in 20 steps of 0.1 s of
/// game time; at the end the player, when seen in the zone within the last 0.5 s, starts the
/// plane's mini-game (the seating puzzle, or the flight with the management switch off), else the
/// activator pilot flies the plane. Either way the gate is then busy until boarding restarts.
class PilotDoorBehaviour final : public engine::Component {
  ENGINE_COMPONENT(PilotDoorBehaviour, "PilotDoorBehaviour")

 public:
  PilotDoorBehaviour() = default;
  PilotDoorBehaviour(const PilotDoorBehaviour& other) : engine::Component(other), _fillImg(other._fillImg) {}

  /// How recently (game seconds) the player must have been seen in the zone to take the plane.
  static constexpr float PlayerPresenceWindow = 0.5f;

  void SetActivatorPilot(PilotController* pilot);
  /// Hides the gauge at full fill and stops the door routine; subscribed to the level's disposal.
  void Dispose();

  [[nodiscard]] GateController* Gate() const;
  [[nodiscard]] bool IsDoorRoutineRunning() const;
  [[nodiscard]] bool IsCanvasShown() const;
  [[nodiscard]] float Fill() const;
  [[nodiscard]] PilotController* ActivatorPilot() const;
  [[nodiscard]] std::size_t GuestCount() const { return _doorGuests.size(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::Image> _fillImg;

 private:
  static engine::Routine PilotDoorRoutine(engine::Handle<PilotDoorBehaviour> self);
  [[nodiscard]] bool HasGuest(const CharacterControllerBase* guest) const;
  [[nodiscard]] bool IsGateBusy() const;
  [[nodiscard]] static bool IsDaySystemPopupActive();
  void CompleteDoor();

  engine::Handle<engine::Canvas> _canvas;
  /// The door's gauge on `_canvas`; reads 0 without its image.
  ZoneGauge _gauge{0.0f};
  /// The main camera, whose rotation the gauge takes while shown.
  engine::Handle<engine::Camera> _camTransform;
  engine::Handle<GateController> _gateController;
  float _playerTriggerTime = 0;
  std::vector<engine::Handle<CharacterControllerBase>> _doorGuests;
  engine::Handle<PilotController> _activatorPilot;
  engine::Handle<PlayerController> _activatorPlayer;
  engine::ScopedConnection _levelDisposed;
};

}  // namespace airport
