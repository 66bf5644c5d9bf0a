/*
 * Puts the plane on the globe above this object at each enable and steps through the landing path.
 * The landing index ties the calls together: OnEnable resets it to -1, GetNextPointOnLanding
 * advances it, and GetCurrentPointOnLanding reads it without moving.
 */
#include "minigames/flight/AirportOriginBehaviour.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "minigames/flight/GlobeSurface.h"
#include "minigames/flight/PlaneMotionBehaviour.h"

namespace airport {

void AirportOriginBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_planeMotionBehaviour", _planeMotionBehaviour);
  engine::Field(v, "_world", _world);
  engine::Field(v, "_worldRadius", _worldRadius);
  engine::Field(v, "_landingParticle", _landingParticle);
  engine::Field(v, "_landingPath", _landingPath);
}

void AirportOriginBehaviour::OnEnable() {
  SetPlayerPosition();
  landingIndex = -1;
}

void AirportOriginBehaviour::SetPlayerPosition() {
  PlaneMotionBehaviour* plane = _planeMotionBehaviour.Get();
  const engine::GameObject* world = _world.Get();
  if (plane == nullptr || world == nullptr) return;
  plane->GetTransform().SetPosition(OnGlobe(*world, GetTransform().Position(), plane->FLightHeight()));
}

engine::GameObject* AirportOriginBehaviour::GetNextPointOnLanding() {
  ++landingIndex;
  return GetCurrentPointOnLanding();
}

// Before the first step, or without a path, the point is this object itself. Past the end it stays
// on the last entry: with 3 points, index 3 is cut to 2. The result is null when that entry's
// object is gone.
engine::GameObject* AirportOriginBehaviour::GetCurrentPointOnLanding() {
  if (landingIndex < 0 || _landingPath.empty()) return &GetGameObject();
  const int last = static_cast<int>(_landingPath.size()) - 1;
  return _landingPath[static_cast<std::size_t>(std::min(landingIndex, last))].Get();
}

void AirportOriginBehaviour::SetPosition() { PlaceOnGlobe(GetTransform(), _world.Get(), _worldRadius); }

}  // namespace airport
