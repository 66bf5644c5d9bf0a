/*
 * Hands the plane over from manual to automatic flight when it enters the airport's zone as the
 * flight's current target, marking the flight as over and aiming the plane at the next landing
 * point.
 */
#include "minigames/flight/AirportOriginTrigger.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "minigames/flight/AirportOriginBehaviour.h"
#include "minigames/flight/DropOffPointManager.h"
#include "minigames/flight/PlaneMotionBehaviour.h"
#include "minigames/flight/PlaneTrigger.h"
#include "minigames/switching/MiniGameController.h"

namespace airport {

void AirportOriginTrigger::OnTriggerEnter(engine::Collider& other) {
  if (other.GetGameObject().GetComponent<PlaneTrigger>() == nullptr || _isActivated) return;
  if (!DropOffPointManager::TargetsParentOf(GetTransform())) return;
  // Set after the target test, so crossing the zone between drop-offs does not use it up.
  _isActivated = true;
  if (MiniGameController* games = MiniGameController::Instance()) games->SetIsOverFlight(true);
  PlaneMotionBehaviour* plane = other.GetGameObject().GetComponentInParent<PlaneMotionBehaviour>(true);
  // The parent cannot be null here: `TargetsParentOf` returns true only for a zone that has one.
  AirportOriginBehaviour* airport = GetTransform().Parent()->GetGameObject().GetComponent<AirportOriginBehaviour>();
  if (plane == nullptr || airport == nullptr) return;
  plane->FlightMode = FlightMode::Auto;
  plane->UpdateTarget(airport->GetNextPointOnLanding(), false);
}

}  // namespace airport
