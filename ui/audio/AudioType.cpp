/*
 * Turns an audio type into readable text by using its number as an index into a table of names.
 * The audio manager uses it to say which record is missing from the catalogue.
 */
#include "ui/audio/AudioType.h"

#include <array>

namespace airport {

std::string AudioTypeName(AudioType type) {
  // The order must follow the enum's numbers, so that entry 12 is "Slap". A new type needs its
  // name at the same position and the array size raised with it; a size larger than the list would
  // leave null entries, which cannot be made into a string.
  static constexpr std::array<const char*, 20> kNames = {"None",
                                                         "Music",
                                                         "PopUp",
                                                         "PopDown",
                                                         "ShuttleMoving",
                                                         "ShuttleIdle",
                                                         "GeneralButton",
                                                         "InnerMenuButton",
                                                         "PassengerPickUp",
                                                         "PassengerDrop",
                                                         "Footstep",
                                                         "TicketSpentSfx",
                                                         "Slap",
                                                         "ResourceDrop",
                                                         "ResourcePickup",
                                                         "VipDoorOpen",
                                                         "VipDoorClose",
                                                         "DoorOpen",
                                                         "DoorClose",
                                                         "PlayerPassengerProcess"};
  const auto index = static_cast<std::int32_t>(type);
  // Numbers read from content may lie outside the enum: 19 is the last with a name, while 20 gives
  // "20" and -1 gives "-1". The check for negatives must come before the cast to an unsigned
  // index.
  if (index < 0 || index >= static_cast<std::int32_t>(kNames.size())) return std::to_string(index);
  return kNames[static_cast<std::size_t>(index)];
}

}  // namespace airport
