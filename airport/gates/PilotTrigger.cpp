/*
 * Ties a contact collider to its hired pilot through parent lookups, once in Awake and once per
 * PilotTriggerOf call.
 */
#include "airport/gates/PilotTrigger.h"

#include "airport/gates/PilotController.h"
#include "engine/core/GameObject.h"

namespace airport {

void PilotTrigger::Awake() {
  CharacterTrigger::Awake();
  _pilotController = GetGameObject().GetComponentInParent<PilotController>(true);
}

PilotTrigger* PilotTriggerOf(const engine::Collider& collider) {
  return collider.GetGameObject().GetComponentInParent<PilotTrigger>(true);
}

}  // namespace airport
