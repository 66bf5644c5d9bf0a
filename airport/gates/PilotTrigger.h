// The contact collider of a hired pilot: how the pilot door tells a pilot from other characters.
#pragma once

#include "characters/triggers/CharacterTrigger.h"

namespace airport {

class PilotController;

class PilotTrigger final : public CharacterTrigger {
  ENGINE_COMPONENT(PilotTrigger, "PilotTrigger")

 public:
  PilotTrigger() = default;
  PilotTrigger(const PilotTrigger& other) : CharacterTrigger(other) {}
  [[nodiscard]] PilotController* GetPilotController() const { return _pilotController; }
  void Awake() override;

 private:
  PilotController* _pilotController = nullptr;
};

/// The pilot's trigger carried by `collider` (on its object or a parent), or null.
[[nodiscard]] PilotTrigger* PilotTriggerOf(const engine::Collider& collider);

}  // namespace airport
