// The kinds of buildings; reports use the member names as text.
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

namespace airport {

// Numbers the building kinds and turns a number into its text. The value serves directly as an
// index into the name table of ToString, so the values must run on from 0 without gaps and a new
// kind needs its name at the same position there. None is 13 and not 0, which means a
// zero-initialised BuildingType reads as CheckInBuilding.
enum class BuildingType : std::int32_t {
  CheckInBuilding = 0,
  SecurityBuilding = 1,
  LandingGateBuilding = 2,
  WaitingAreaBuilding = 3,
  GateRegionRight = 4,
  GateRegionLeft = 5,
  Kitchen = 6,
  CashDesk = 7,
  Table = 8,
  Restaurant = 9,
  VendingMachine = 10,
  VipParkingLot = 11,
  Shuttle = 12,
  None = 13,
  FreeShop = 14,
  ClothingStore = 15,
  RagdollBus = 16,
};

/// The member name ("CheckInBuilding"); `unknown` for a number that names no kind (analytics
/// write "None" there, logs "?").
[[nodiscard]] constexpr std::string_view ToString(BuildingType type, std::string_view unknown = "?") {
  // Entry n holds the name of value n: names[13] is "None" and the last of the 17 entries,
  // names[16], is "RagdollBus". An entry out of order would put wrong names into reports without
  // any error.
  constexpr std::string_view names[] = {"CheckInBuilding",
                                        "SecurityBuilding",
                                        "LandingGateBuilding",
                                        "WaitingAreaBuilding",
                                        "GateRegionRight",
                                        "GateRegionLeft",
                                        "Kitchen",
                                        "CashDesk",
                                        "Table",
                                        "Restaurant",
                                        "VendingMachine",
                                        "VipParkingLot",
                                        "Shuttle",
                                        "None",
                                        "FreeShop",
                                        "ClothingStore",
                                        "RagdollBus"};
  const auto n = static_cast<std::int32_t>(type);
  // The enum can hold any 32-bit number, so both ends are checked before indexing: -1 and 17 both
  // give `unknown`.
  return n >= 0 && n < static_cast<std::int32_t>(std::size(names)) ? names[n] : unknown;
}

}  // namespace airport
