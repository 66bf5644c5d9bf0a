// The mission stages a building, upgrade or mini-game counts towards.
#pragma once

#include <cstdint>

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

}  // namespace airport
