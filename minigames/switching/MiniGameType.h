// Which game the level shows, and where the seating game is played.
#pragma once

#include <string_view>

namespace airport {

enum class MiniGameType : int { AirPort = 0, Flight = 1, Ragdoll = 2 };
enum class VehicleEnvironment : int { None = 0, Plane = 1, Bus = 2 };

/// The member name ("Flight").
[[nodiscard]] constexpr std::string_view ToString(MiniGameType type) {
  switch (type) {
    case MiniGameType::AirPort: return "AirPort";
    case MiniGameType::Flight: return "Flight";
    case MiniGameType::Ragdoll: return "Ragdoll";
  }
  return "?";
}

/// The member name ("Bus").
[[nodiscard]] constexpr std::string_view ToString(VehicleEnvironment environment) {
  switch (environment) {
    case VehicleEnvironment::None: return "None";
    case VehicleEnvironment::Plane: return "Plane";
    case VehicleEnvironment::Bus: return "Bus";
  }
  return "?";
}

}  // namespace airport
