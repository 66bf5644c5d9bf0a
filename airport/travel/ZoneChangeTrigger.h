// A travel pad: standing on it fills a gauge; full, the player is flown to another airport.
#pragma once

#include "airport/game/AirportZone.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
}

namespace airport {

class HelicopterController;
class PlayerTrigger;

/// The gauge fills by the frame time each physics step while the player stands on the pad and
/// drains at the same rate off it (about 1.2 s at 60 frames and 50 steps a second). Full, the
/// player stops and shrinks away in 0.2 s, the helicopter flies off (4 s), and the airport changes
/// to `_zoneToSwitch` once. A pad below the unlock threshold, or with new airports switched off,
/// closes itself when it starts.
class ZoneChangeTrigger final : public engine::Component {
  ENGINE_COMPONENT(ZoneChangeTrigger, "ZoneChangeTrigger")

 public:
  ZoneChangeTrigger() = default;
  ZoneChangeTrigger(const ZoneChangeTrigger& other)
      : engine::Component(other),
        _zoneToSwitch(other._zoneToSwitch),
        _fillImage(other._fillImage),
        _heli(other._heli) {}

  static constexpr float ShrinkSeconds = 0.2f;

  [[nodiscard]] AirportZone Zone() const { return _zoneToSwitch; }
  [[nodiscard]] bool IsPlayerInTrigger() const { return _playerIsInTrigger; }
  /// The departure has begun (further fills are ignored until the pad is enabled again).
  [[nodiscard]] bool IsActivated() const { return _isActivated; }
  [[nodiscard]] float Fill() const;
  void ChangeZone();

  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void VisitFields(engine::FieldVisitor& v) override;
  void CheckContent(engine::ContentCheck& check) const override;

  AirportZone _zoneToSwitch = AirportZone::Zone2;
  engine::Handle<engine::Image> _fillImage;
  engine::Handle<HelicopterController> _heli;

 private:
  bool _playerIsInTrigger = false;
  bool _isActivated = false;
  engine::Handle<PlayerTrigger> _playerTrigger;
};

}  // namespace airport
