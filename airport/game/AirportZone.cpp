/*
 * Converts between airports, their saved or configured numbers and level resource paths. A number
 * is not the one in the zone's name: Zone1 has the value 2 and loads "Levels/Level_2".
 */
#include "airport/game/AirportZone.h"

namespace airport {

std::string_view ToString(AirportZone zone) {
  switch (zone) {
    case AirportZone::Zone4: return "Zone4";
    case AirportZone::Zone1: return "Zone1";
    case AirportZone::Zone2: return "Zone2";
    case AirportZone::Zone3: return "Zone3";
  }
  return "Zone?";
}

std::optional<AirportZone> AirportZoneFromNumber(std::int32_t number) {
  // These bounds must match the enum's lowest and highest values.
  if (number < 1 || number > 4) return std::nullopt;
  return static_cast<AirportZone>(number);
}

std::optional<AirportZone> ZoneOfLastOccupiedAirport(std::int32_t saved) {
  if (saved == 0) return AirportZone::Zone1;
  return AirportZoneFromNumber(saved);
}

std::string LevelResourcePath(AirportZone zone) {
  return "Levels/Level_" + std::to_string(static_cast<std::int32_t>(zone));
}

}  // namespace airport
