/*
 * Passes the zone's contacts on to the stop found once among its ancestors, and drops them when
 * there is none.
 */
#include "minigames/vip/ShuttleDriveZoneTrigger.h"

#include "engine/core/GameObject.h"
#include "minigames/vip/ShuttleController.h"

namespace airport {

void ShuttleDriveZoneTrigger::Awake() {
  // Inactive parents are searched too, because the lookup is not repeated later.
  _shuttleController = GetGameObject().GetComponentInParent<ShuttleController>(true);
}

void ShuttleDriveZoneTrigger::OnTriggerEnter(engine::Collider& other) {
  if (ShuttleController* stop = _shuttleController.Get()) stop->OnDriveZoneEnter(other);
}

void ShuttleDriveZoneTrigger::OnTriggerStay(engine::Collider& other) {
  if (ShuttleController* stop = _shuttleController.Get()) stop->OnDriveZoneStay(other);
}

void ShuttleDriveZoneTrigger::OnTriggerExit(engine::Collider& other) {
  if (ShuttleController* stop = _shuttleController.Get()) stop->OnDriveZoneExit(other);
}

}  // namespace airport
