/*
 * Leads the plane down the landing path point by point: contact with the current point aims the
 * plane at the next one and calls `Land`. Before the approach the airport itself is the current
 * point, so no landing point reacts.
 */
#include "minigames/flight/LandingPathTrigger.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "minigames/flight/AirportOriginBehaviour.h"
#include "minigames/flight/DropOffPointManager.h"
#include "minigames/flight/GlobeSurface.h"
#include "minigames/flight/PlaneMotionBehaviour.h"
#include "minigames/flight/PlaneTrigger.h"

namespace airport {

void LandingPathTrigger::OnTriggerEnter(engine::Collider& other) {
  if (other.GetGameObject().GetComponent<PlaneTrigger>() == nullptr) return;
  const DropOffPointManager* manager = DropOffPointManager::BoundInstance();
  AirportOriginBehaviour* airport = GetGameObject().GetComponentInParent<AirportOriginBehaviour>(true);
  // Stepping the path makes another point current, so this test ignores repeated contact without a
  // flag; the last point stays current and can act again.
  if (manager == nullptr || airport == nullptr || manager->ActiveTarget() != &airport->GetGameObject() ||
      airport->GetCurrentPointOnLanding() != &GetGameObject())
    return;
  GetWorld().GetLog().Info("Activated");
  PlaneMotionBehaviour* plane = other.GetGameObject().GetComponentInParent<PlaneMotionBehaviour>(true);
  // Checked before the step, so the path does not advance without a plane.
  if (plane == nullptr) return;
  plane->UpdateTarget(airport->GetNextPointOnLanding(), false);
  plane->Land();
}

void LandingPathTrigger::SetPosition() { PlaceOnGlobe(GetTransform(), _world.Get(), _worldRadius); }

}  // namespace airport
