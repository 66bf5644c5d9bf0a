// The bus stop's door zone: the countdown to the next bus, saved every second, and the 2 s gauge
// that starts the bus's seating game once the door is ready.
#pragma once

#include <string>

#include "characters/buyzones/ZoneGauge.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace engine {
class BoxCollider;
class Image;
}  // namespace engine

namespace airport {

class BusDoorUIElement;

/// On the door zone object, whose box collider is its trigger: enabled only while the door is
/// ready. From its first frame the countdown runs on game time from the saved remaining time
/// (`GameConfig.BusInterval` when the saved one is not below it): it shows the whole seconds minus
/// one, counts down a second at a time, saves each value, and at 0 shows the door ready and
/// enables the zone. Every seating game that ends (the plane's too) starts it again from the
/// interval. The player standing in the ready zone fills the gauge in 20 steps of 0.1 s of game
/// time and then the bus's seating game starts; leaving stops the gauge.
class RagdollBusBehaviours final : public engine::Component {
  ENGINE_COMPONENT(RagdollBusBehaviours, "RagdollBusBehaviours")

 public:
  RagdollBusBehaviours() = default;
  RagdollBusBehaviours(const RagdollBusBehaviours& other)
      : engine::Component(other),
        _fillImg(other._fillImg),
        _busDoorCanvas(other._busDoorCanvas),
        _busDoorUIElement(other._busDoorUIElement) {}

  /// The saved remaining time when below the interval; else the interval, saved.
  void GetRemainData();
  /// The zone off, the indicator reset, the countdown (re)started.
  void StartDoorRemain();
  /// The interval saved as the remaining time, then StartDoorRemain.
  void OnDoorRemainReset();
  void SetBusDoorCollider(bool setActive);
  /// The level is disposed: gauge hidden and full, every routine stopped.
  void Dispose();

  [[nodiscard]] float BusDoorRemain() const { return _busDoorRemain; }
  [[nodiscard]] bool IsDoorReady() const;
  [[nodiscard]] bool IsGaugeShown() const;
  [[nodiscard]] float Fill() const;
  [[nodiscard]] bool IsActivationRunning() const;
  [[nodiscard]] bool IsCountdownRunning() const;
  [[nodiscard]] BusDoorUIElement* GetBusDoorUIElement() const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::Image> _fillImg;
  engine::Handle<engine::GameObject> _busDoorCanvas;
  engine::Handle<BusDoorUIElement> _busDoorUIElement;

 private:
  static engine::Routine BusDoorRemainRoutine(engine::Handle<RagdollBusBehaviours> self);
  static engine::Routine BusDoorTriggerActivationRoutine(engine::Handle<RagdollBusBehaviours> self);
  void StopKeyed(const std::string& key);

  engine::Handle<engine::BoxCollider> _busDoorCollider;
  float _busDoorRemain = 0;
  std::string _busDoorRemainRoutineKey;
  /// The gauge on `_busDoorCanvas` (an object shown and hidden), under the activation routine's key.
  ZoneGauge _gauge{0.0f};
  engine::ScopedConnection _levelDisposed;
  engine::ScopedConnection _seatingEnded;
};

}  // namespace airport
