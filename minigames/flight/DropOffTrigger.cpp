/*
 * Lets the plane's passengers out when it enters the zone of the point it is heading for.
 */
#include "minigames/flight/DropOffTrigger.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "minigames/flight/DropOffPointManager.h"
#include "minigames/flight/PlaneTrigger.h"

namespace airport {

void DropOffTrigger::OnTriggerEnter(engine::Collider& other) {
  PlaneTrigger* plane = other.GetGameObject().GetComponent<PlaneTrigger>();
  if (plane == nullptr || _isActivated) return;
  if (!DropOffPointManager::TargetsParentOf(GetTransform())) return;
  // Points passed early have already returned, so they stay ready for their turn.
  _isActivated = true;
  plane->DropOffPassenger();
}

}  // namespace airport
