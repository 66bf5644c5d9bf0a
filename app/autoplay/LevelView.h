// What the scripted player reads of the level in play, shared by its goals, thumb and report.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Vector.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace airport {
class BuildingControllerBase;
class ZoneChangeTrigger;
}  // namespace airport

namespace airport_app {

/// Nearer a pile than this, the player steps off it before walking on.
inline constexpr float kStepOffWithin = 2.5f;

/// The airport in play ("Zone1" ..); empty between levels.
[[nodiscard]] std::string CurrentAirport();
/// The building is one of those whose opened share unlocks the next airport.
[[nodiscard]] bool CountsForPad(const airport::BuildingControllerBase& b);
/// The buildings opened of those the travel pad counts, and how many it counts.
[[nodiscard]] std::pair<int, int> PadShare();
/// The level's travel pad when it shows and the departure has not begun; null otherwise.
[[nodiscard]] const airport::ZoneChangeTrigger* OpenPad(const engine::World& world);
/// A player stepping into the zone is felt: its object is active and a collider on it is on. A buy
/// zone the tutorial hides and a staff zone not shown yet keep their objects with the collider off.
[[nodiscard]] bool Touchable(const engine::GameObject& zone);
/// Distance on the ground plane.
[[nodiscard]] float Flat(engine::Vector3 a, engine::Vector3 b);
/// The walk grid's tags the player may cross.
[[nodiscard]] std::uint32_t PlayerMask();
/// A tap at the screen point `p` lands on `target` or a child of it: the topmost graphic there
/// belongs to it (nothing covers it).
[[nodiscard]] bool TapLandsOn(engine::World& world, engine::Vector2 p, const engine::GameObject& target);
/// A walkable point beside `pile`, far enough to walk onto the pile from.
[[nodiscard]] std::optional<engine::Vector3> StepOffPoint(const engine::World& world, engine::Vector3 pile);

}  // namespace airport_app
