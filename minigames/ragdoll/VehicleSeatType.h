// The seat-type flags of the seating game's vehicles: a seat number and the seat's features.
#pragma once

#include <cstdint>

namespace airport {

/// Seat n is the bit 1 << n (bit 0 is never used); the features sit above the numbers.
enum class VehicleSeatType : std::int32_t {
  None = 0,
  One = 1 << 1,
  Two = 1 << 2,
  Three = 1 << 3,
  Four = 1 << 4,
  Five = 1 << 5,
  Six = 1 << 6,
  Seven = 1 << 7,
  Eight = 1 << 8,
  Nine = 1 << 9,
  Ten = 1 << 10,
  Eleven = 1 << 11,
  Twelve = 1 << 12,
  thirteen = 1 << 13,
  fourteen = 1 << 14,
  fifteen = 1 << 15,
  sixteen = 1 << 16,
  seventeen = 1 << 17,
  eighteen = 1 << 18,
  nineteen = 1 << 19,
  twenty = 1 << 20,
  twentyOne = 1 << 21,
  twentyTwo = 1 << 22,
  twentyThree = 1 << 23,
  twentyFour = 1 << 24,
  NearWindow = 1 << 25,
  NearCorridor = 1 << 26,
  TVSeat = 1 << 27,
};

[[nodiscard]] constexpr VehicleSeatType operator|(VehicleSeatType a, VehicleSeatType b) {
  return static_cast<VehicleSeatType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
[[nodiscard]] constexpr VehicleSeatType operator&(VehicleSeatType a, VehicleSeatType b) {
  return static_cast<VehicleSeatType>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
[[nodiscard]] constexpr VehicleSeatType operator~(VehicleSeatType a) {
  return static_cast<VehicleSeatType>(~static_cast<std::int32_t>(a));
}

}  // namespace airport
