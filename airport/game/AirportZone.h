// The airports by the number of their level resource, and the names reports use for them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace airport {

/// The value is the number of the airport's level resource "Levels/Level_{n}"; no airport has 0.
enum class AirportZone : std::int32_t { Zone4 = 1, Zone1 = 2, Zone2 = 3, Zone3 = 4 };

/// The member name ("Zone1" for 2); "Zone?" for a number that names no airport.
[[nodiscard]] std::string_view ToString(AirportZone zone);
/// The airport of a saved or configured number; none for a number that names no airport.
[[nodiscard]] std::optional<AirportZone> AirportZoneFromNumber(std::int32_t number);
/// The airport `PlayerData.LastOccupiedAirport` names: 0 (never travelled) is `Zone1`; none for
/// any other number that names no airport.
[[nodiscard]] std::optional<AirportZone> ZoneOfLastOccupiedAirport(std::int32_t saved);
/// "Levels/Level_{n}" with the zone's number.
[[nodiscard]] std::string LevelResourcePath(AirportZone zone);

}  // namespace airport
