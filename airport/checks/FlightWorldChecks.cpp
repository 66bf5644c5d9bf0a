/*
 * Walks the flights below a level's root and reports globe content a flight could not work with.
 * For each flight it confirms the plane and manager references, then the worlds they name, then
 * the place and tilt of the airport and its points, and last whether the points allow a choice of
 * two. The last step leans on the earlier ones, because distance keys are computed from raw
 * positions. The set of worlds already checked is shared within one flight, so a misplaced globe
 * is not reported again for each point on it.
 */
#include "airport/checks/FlightWorldChecks.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "airport/checks/CheckHelpers.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "minigames/flight/ActiveDropOffList.h"
#include "minigames/flight/AirportOriginBehaviour.h"
#include "minigames/flight/DropOffPointBehaviour.h"
#include "minigames/flight/DropOffPointManager.h"
#include "minigames/flight/PlaneMotionBehaviour.h"
#include "minigames/switching/FlightMiniGame.h"

namespace airport {

namespace {

using engine::ContentCheck;
using engine::GameObject;
using engine::Vector3;

constexpr float kPlaceTolerance = 0.5f;    // units off the sphere
// A cosine of 0.999 allows a tilt of about 2.6 degrees.
constexpr float kUpTolerance = 0.999f;     // cosine between the up axis and the outward direction
constexpr float kCentreTolerance = 1e-3f;  // units off the origin

std::string At(Vector3 p) { return "(" + PointNumber(p.x) + ", " + PointNumber(p.y) + ", " + PointNumber(p.z) + ")"; }

/// Each world once, on the first object that names it.
void CheckCentred(ContentCheck& check, const engine::Component& owner, const GameObject* world,
                  std::set<const GameObject*>& checked) {
  // The null test comes first so that null never enters the set; an insert that adds nothing means
  // this world was handled before.
  if (world == nullptr || !checked.insert(world).second) return;
  const Vector3 centre = world->GetTransform().Position();
  if (centre.Magnitude() > kCentreTolerance)
    check.Fail(owner, "the flight's world is centred at the origin",
               "its world '" + world->Name() + "' is at " + At(centre));
}

void CheckOnSphere(ContentCheck& check, const engine::Component& owner, const GameObject* world, float radius) {
  constexpr std::string_view rule = "a flight world's point lies on its sphere, facing out";
  const engine::Transform& t = owner.GetTransform();
  // With no world named, the centre is taken to be the origin.
  const Vector3 p = t.Position() - (world != nullptr ? world->GetTransform().Position() : Vector3{});
  const float r = p.Magnitude();
  if (std::fabs(r - radius) > kPlaceTolerance) {
    check.Fail(owner, rule,
               "it lies " + PointNumber(r) + " from the centre, its _worldRadius is " + PointNumber(radius));
    // A wrong distance ends the check, so a misplaced object gives one problem line and its tilt
    // is judged only once the distance fits.
    return;
  }
  // p / r is the outward unit direction. The r test avoids a division by zero for an object at the
  // centre whose radius is within the tolerance of 0.
  if (r > 0.0f && Vector3::Dot(t.Up(), p / r) < kUpTolerance)
    check.Fail(owner, rule, "its up axis does not point outward");
}

/// The distance key a point gets from the airport when a flight sets it up.
float DistanceKey(const DropOffPointBehaviour& point, Vector3 airport) {
  // Reduces to dot / r. On a sphere of radius 200 around the origin, a point 60 degrees from the
  // airport gives 200 * 20000 / 40000 = 100, and the opposite point gives -200. A radius of 0
  // yields 0 instead of a division by zero.
  const float r = point._worldRadius;
  return r == 0.0f ? 0.0f : r * Vector3::Dot(airport, point.GetTransform().Position()) / (r * r);
}

void CheckDropOffChoice(ContentCheck& check, const DropOffPointManager& manager, Vector3 airport) {
  std::vector<const DropOffPointBehaviour*> far;
  int collected = 0;
  for (const DropOffPointBehaviour* p : manager.GetGameObject().GetComponentsInChildren<DropOffPointBehaviour>(true)) {
    // Tests the object's own flag only, so a point under an inactive parent still counts.
    if (!p->GetGameObject().ActiveSelf()) continue;
    ++collected;
    // The absolute value lets points on the far side, whose keys are negative, qualify too. A key
    // of exactly MinSpacing does not.
    if (std::fabs(DistanceKey(*p, airport)) > ActiveDropOffList::MinSpacing) far.push_back(p);
  }
  // One suitable pair is enough and ends the function; with fewer than two far points the loops
  // find nothing and the problem is reported.
  for (std::size_t i = 0; i < far.size(); ++i)
    for (std::size_t j = i + 1; j < far.size(); ++j)
      if (Vector3::Distance(far[i]->GetTransform().Position(), far[j]->GetTransform().Position()) >
          ActiveDropOffList::MinSpacing)
        return;
  check.Fail(manager, "a flight can choose two drop-off points",
             "of its " + std::to_string(collected) + " points " + std::to_string(far.size()) +
                 " have |Distance| above 100, and no two of them lie more than 100 apart");
}

void CheckFlight(ContentCheck& check, const FlightMiniGame& flight) {
  constexpr std::string_view rule = "the flight has its plane and drop-off points";
  const PlaneMotionBehaviour* plane = flight._planeMotionBehaviour.Get();
  const DropOffPointManager* manager = flight._dropOffPointManager.Get();
  if (plane == nullptr) check.Fail(flight, rule, "_planeMotionBehaviour is not set");
  if (manager == nullptr) check.Fail(flight, rule, "_dropOffPointManager is not set");
  std::set<const GameObject*> worlds;
  if (plane != nullptr) {
    if (plane->World() == nullptr)
      check.Fail(*plane, rule, "_world is not set");
    else
      CheckCentred(check, *plane, plane->World(), worlds);
  }
  if (manager == nullptr) return;
  const AirportOriginBehaviour* airport = manager->Airport();
  if (airport == nullptr) {
    check.Fail(*manager, rule, "_airport is not set");
    // Without the airport there is no position to take distance keys from, so the points are left
    // unchecked.
    return;
  }
  CheckCentred(check, *airport, airport->_world.Get(), worlds);
  CheckOnSphere(check, *airport, airport->_world.Get(), airport->_worldRadius);
  for (const DropOffPointBehaviour* p : manager->GetGameObject().GetComponentsInChildren<DropOffPointBehaviour>(true)) {
    CheckCentred(check, *p, p->_world.Get(), worlds);
    CheckOnSphere(check, *p, p->_world.Get(), p->_worldRadius);
  }
  CheckDropOffChoice(check, *manager, airport->GetTransform().Position());
}

}  // namespace

void CheckFlightWorldContent(ContentCheck& check, GameObject& root) {
  for (const FlightMiniGame* flight : root.GetComponentsInChildren<FlightMiniGame>(true)) CheckFlight(check, *flight);
}

}  // namespace airport
