// The mission kinds: which component counts a mission step.
#pragma once

#include <cstdint>
#include <string_view>

namespace airport {

enum class MissionBaseType : std::int32_t {
  Building = 0,
  Ticket = 1,
  Passenger = 2,
  HireEmployee = 3,
  UpgradeEmployee = 4,
  Drive = 5,
  Clean = 6,
  RestaurantInventory = 7,
};

/// The member name ("Building"); "?" for a number that names no kind.
[[nodiscard]] constexpr std::string_view ToString(MissionBaseType type) {
  constexpr std::string_view names[] = {"Building",        "Ticket", "Passenger", "HireEmployee",
                                        "UpgradeEmployee", "Drive",  "Clean",     "RestaurantInventory"};
  const auto i = static_cast<std::int32_t>(type);
  return i >= 0 && i < 8 ? names[i] : "?";
}

}  // namespace airport
