// The ticket bag's pick-up zone: stepping onto the landed bag offers it, stepping off declines it.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace airport {

/// On the bag's zone object (a trigger collider). The player's entry, at least 0.5 s of game time
/// after its last exit (or the zone's waking), marks the player busy for the pet and registers
/// "DropChestPopUp" at the front of the wait list; the exit clears the mark and closes that popup
/// when it is the one showing (which takes the bag away).
class ChestZoneBehaviour final : public engine::Component {
  ENGINE_COMPONENT(ChestZoneBehaviour, "ChestZoneBehaviour")

 public:
  static constexpr double kReentryGuardSeconds = 0.5;

  ChestZoneBehaviour() = default;
  ChestZoneBehaviour(const ChestZoneBehaviour& other) : engine::Component(other) {}

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  double _upgradeTriggerLastExitTime = 0;
};

}  // namespace airport
