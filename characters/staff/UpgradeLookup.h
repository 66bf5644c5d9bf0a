// Which upgrade controller governs a member of staff, found among the loaded scenes.
#pragma once

#include <string_view>

#include "economy/restaurants/RestaurantTypes.h"
#include "playerdata/records/EmployeeType.h"

namespace engine {
class World;
}  // namespace engine

namespace airport {

class UpgradeController;

/// The class name of the upgrade controller kind of a role: restaurant kinds first (Coffee,
/// Burger), else by role; empty for roles without upgrades (pilot, none, restaurant roles given
/// no restaurant).
[[nodiscard]] std::string_view UpgradeControllerKindFor(EmployeeType type, RestaurantType workingRestaurantType);

/// The first active scene component of that kind which is an upgrade controller; null when none.
[[nodiscard]] UpgradeController* FindUpgradeControllerFor(const engine::World& world, EmployeeType type,
                                                          RestaurantType workingRestaurantType);

}  // namespace airport
