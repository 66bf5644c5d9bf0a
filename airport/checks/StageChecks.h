// The level-content rules of the stage buildings: records and buy zones, the pipeline's managers,
// places, queues, piles and the passengers' walkable paths.
#pragma once

#include <map>
#include <string>

#include "engine/core/ContentCheck.h"
#include "engine/core/GameObject.h"

namespace airport {

/// Ids seen in the levels checked so far (building and pile ids are unique across every airport):
/// id -> the file that holds it. One per loader, shared by the checks of all its levels.
struct StageIdOwners {
  std::map<std::string, std::string> buildings;
  std::map<std::string, std::string> piles;
};

/// Checks the level whose root is `root`; `vip` says the airport has its VIP area (its stand rules
/// apply). Each failed rule is one problem line naming the file and the object:
/// - buildings: a non-empty id unique over all levels; on their object a BuildingContainer (first
///   in component order), its label (BuildingUIElement) and a BuildingInformation whose kind and
///   staff role suit the class, order at least 1, no legacy price, not free; the buy zone with its
///   countdown, its collider (a trigger) and canvas and the opened model set; the orders of a
///   priced kind are 1..n in each level and every other kind has a price; a buy zone's opening
///   effect, when set, has its spawn point and ends by itself (no loop, destroyed when done);
/// - the pipeline: exactly one active check-in, security and gate manager of stages 0, 1, 2 placed
///   before every other manager, which has no stage; the check-in manager holds only check-in
///   desks; no waiting building below a stage manager; each stage manager has its waiting-area
///   manager and a standing area active at load with stands; every seat row under a waiting
///   building under a waiting-area manager;
/// - serving buildings: a queue child active at load, capacity at least 1, with its line parts;
///   security's belt ends, baggage pile and scanner; check-in's baggage drop point; a gate's
///   baggage pallets (hidden at load) and locked-baggage meshes below it, its invisible door in the level;
/// - piles: a non-empty id unique over all levels, a base point, room for a piece; a building's
///   pile holds tickets and security's baggage pile baggage;
/// - paths on the new-game mask (17): from the generation point to every stand, queue slot and
///   gate end point of the stages; from every stand and seat back to the return point; VIP stands
///   from the VIP generation point on the VIP mask.
/// - the generator's passengers: the generator names its passenger material; its passenger template
///   carries a ManualLiveTuneController on an object with a renderer (so that it is seen), and
///   every skinned (model) renderer of the template uses the generator's material.
void CheckStageContent(engine::ContentCheck& check, engine::GameObject& root, bool vip, StageIdOwners& ids);

/// Checks the main scene's pooled passengers (kinds 23 to 25): the normal one is not a VIP and the
/// other two are; each carries its live-tune trigger beside a renderer, and its model renderers use
/// the material of the generator of the scene's default level.
void CheckPooledPassengers(engine::ContentCheck& check);

/// Checks the main scene's pooled pieces that piles and carried stacks take (kinds 4 to 9, 14 and
/// 22): each template carries the collectible of its kind on its root, the baggage its texture
/// variants.
void CheckPooledPieces(engine::ContentCheck& check);

/// Checks the main scene's pooled poof (kind 1): nothing returns it, so its template carries a
/// particle system that plays when spawned, does not loop and deactivates itself when done.
void CheckPooledParticles(engine::ContentCheck& check);

}  // namespace airport
