// The level-content rules of the flight's globe: the world centred at the origin and drop-off points a
// flight can choose.
#pragma once

#include "engine/core/ContentCheck.h"
#include "engine/core/GameObject.h"

namespace airport {

/// Checks every flight root below `root`. Each failed rule is one problem line naming the file and
/// the object:
/// - the flight has its plane and its drop-off point manager, the manager its airport;
/// - the plane's world, and the world of every point and of the airport that names one, sits at the
///   origin (the points' distance keys are taken from the origin);
/// - each drop-off point lies on its sphere (`_worldRadius` from the centre) with its up axis
///   outward, and so does the airport;
/// - at least two of the points the manager collects (those shown at load) have a distance key
///   |Distance| above 100 and lie more than 100 apart, so that a quota of 8 finds its two points.
void CheckFlightWorldContent(engine::ContentCheck& check, engine::GameObject& root);

}  // namespace airport
