// Which upgrade controller governs a member of staff, found among the loaded scenes.
#pragma once

#include "economy/restaurants/RestaurantTypes.h"
#include "playerdata/records/EmployeeType.h"

namespace engine {
class World;
}  // namespace engine

namespace airport {

class UpgradeController;

/// The first active scene upgrade controller of a role's kind: restaurant kinds first (Coffee,
/// Burger), else by role; null for roles without upgrades (pilot, none, restaurant roles given no
/// restaurant) and when the level has none of the kind.
[[nodiscard]] UpgradeController* FindUpgradeControllerFor(const engine::World& world, EmployeeType type,
                                                          RestaurantType workingRestaurantType);

}  // namespace airport
