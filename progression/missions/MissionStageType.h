// The mission stages a building, upgrade or mini-game counts towards.
#pragma once

#include <cstdint>
#include <string_view>

namespace airport {

enum class MissionStageType : std::int32_t {
  None = 0,
  CheckIn = 1,
  Gate = 2,
  Security = 3,
  Coffee = 4,
  Burger = 5,
  FreeShop = 6,
  ClothingStore = 7,
  AirPlaneMiniGame = 8,
  BusMiniGame = 9,
  ShuttleMiniGame = 10,
  Pilot = 11,
  WakeUpEmployee = 12,
};

/// The member name ("CheckIn"); "?" for a number that names no stage.
[[nodiscard]] constexpr std::string_view ToString(MissionStageType stage) {
  constexpr std::string_view names[] = {
      "None",          "CheckIn",          "Gate",        "Security",        "Coffee", "Burger",        "FreeShop",
      "ClothingStore", "AirPlaneMiniGame", "BusMiniGame", "ShuttleMiniGame", "Pilot",  "WakeUpEmployee"};
  const auto i = static_cast<std::int32_t>(stage);
  return i >= 0 && i < 13 ? names[i] : "?";
}

}  // namespace airport
