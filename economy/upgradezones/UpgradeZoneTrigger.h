// The trigger of a staff upgrade zone: hands the player's entries and exits to its upgrade
// building, and the door pair of the zone's room that swings open as the player walks in.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/tween/Tween.h"

namespace airport {

class UpgradeBuilding;

/// Finds its upgrade building among its parents when created. Counts only the player's trigger
/// while the airport (not a mini-game) is played, and ignores entries within 0.5 s of game time
/// after its last counted exit (or its creation). A counted entry marks the player busy for the
/// pet; a counted exit clears it.
class UpgradeZoneTrigger final : public engine::Component {
  ENGINE_COMPONENT(UpgradeZoneTrigger, "UpgradeZoneTrigger")

 public:
  static constexpr double ReentryGuardSeconds = 0.5;

  UpgradeZoneTrigger() = default;
  UpgradeZoneTrigger(const UpgradeZoneTrigger& other) : engine::Component(other) {}

  [[nodiscard]] UpgradeBuilding* GetUpgradeBuilding() const { return _upgradeBuilding; }

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  UpgradeBuilding* _upgradeBuilding = nullptr;
  double _upgradeTriggerLastExitTime = 0;
};

/// On the entrance of a staff upgrade room: the player's trigger entering opens the two leaves
/// (+90 and -90 degrees about their local vertical axes in 0.5 s, out-quart), leaving closes them;
/// nothing while the zone's upgrade building has not appeared.
class UpgradeZoneDoorTrigger final : public engine::Component {
  ENGINE_COMPONENT(UpgradeZoneDoorTrigger, "UpgradeZoneDoorTrigger")

 public:
  static inline engine::StaticEvent<> OnDoorOpened;
  static inline engine::StaticEvent<> OnDoorClosed;
  static void ResetStatics() {
    OnDoorOpened.Clear();
    OnDoorClosed.Clear();
  }

  UpgradeZoneDoorTrigger() = default;
  UpgradeZoneDoorTrigger(const UpgradeZoneDoorTrigger& other)
      : engine::Component(other), _doorLeft(other._doorLeft), _doorRight(other._doorRight) {}

  void Open();
  void Close();

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _doorLeft;
  engine::Handle<engine::GameObject> _doorRight;

 private:
  void Swing(float leftDegrees);

  UpgradeBuilding* _upgradeBuilding = nullptr;
  engine::Tween _leftTween;
  engine::Tween _rightTween;

  ENGINE_STATIC_RESET(UpgradeZoneDoorTrigger, ResetStatics);
};

}  // namespace airport
