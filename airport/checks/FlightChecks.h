// The level-content rules of flights, wings, VIP and travel: pilot doors, wing gates, the VIP
// shuttle queue, roof stacks and roads, the travel pads and the world map's airports.
#pragma once

#include "airport/game/AirportZone.h"
#include "engine/core/ContentCheck.h"
#include "engine/core/GameObject.h"

namespace airport {

class EnvironmentController;

/// Checks the level of `zone` whose root is `root` (`environment` may be null). Each failed rule
/// is one problem line naming the file and the object:
/// - gates: the end point, the pilot door object, its standing zone, the door's world text and
///   the pilot door (under this gate, its gauge set) are set;
/// - wings: none in the first airport; the gates a wing names lie under the gate stage manager;
/// - VIP: an airport with the Vip mechanic has a shuttle queue and a VIP building; each queue has
///   its standing area and at least one shuttle stop below it; each stop has its door and
///   drive-start zones and its indicator below it, and its roof stack holds a full trip (9); every
///   vehicle follows the road; the VIP drive has its roads, each a spline longer than 100 m, and
///   the pile boarding VIPs pay into;
/// - travel pads: each leads to the level's next airport, never to the airport in play, and
///   the last airport (`Zone4`) has no pad and no pad manager; a pad has its gauge;
/// - world-map airports: an id unique in the level, a name, a count of at least 1, a trigger
///   collider, placed in the flight's world.
void CheckFlightContent(engine::ContentCheck& check, engine::GameObject& root, AirportZone zone,
                        const EnvironmentController* environment);

}  // namespace airport
