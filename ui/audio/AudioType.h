// The keys of the sound catalogue, the mute groups of sources and the ways of moving a sound between sources.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace airport {

/// The record a sound plays (numbers as saved in the level content).
enum class AudioType : std::int32_t {
  None = 0,
  Music = 1,
  PopUp = 2,
  PopDown = 3,
  ShuttleMoving = 4,
  ShuttleIdle = 5,
  GeneralButton = 6,
  InnerMenuButton = 7,
  PassengerPickUp = 8,
  PassengerDrop = 9,
  Footstep = 10,
  TicketSpentSfx = 11,
  Slap = 12,
  ResourceDrop = 13,
  ResourcePickup = 14,
  VipDoorOpen = 15,
  VipDoorClose = 16,
  DoorOpen = 17,
  DoorClose = 18,
  PlayerPassengerProcess = 19,
};

/// The mute group of a source: music, or every sound effect.
enum class AudioGroup : std::int32_t { Music = 0, Environment = 1 };

/// InOut: the old source fades out, then the new one in. Mesh: both cross-fade at once.
enum class BlendType : std::int32_t { InOut = 0, Mesh = 1 };

/// Every type a sound of the game plays (the footsteps play Footstep in the levels); the
/// catalogue holds a record of each.
inline constexpr std::array<AudioType, 17> kPlayedAudioTypes = {AudioType::Music,
                                                                AudioType::PopUp,
                                                                AudioType::PopDown,
                                                                AudioType::ShuttleMoving,
                                                                AudioType::ShuttleIdle,
                                                                AudioType::GeneralButton,
                                                                AudioType::InnerMenuButton,
                                                                AudioType::PassengerPickUp,
                                                                AudioType::PassengerDrop,
                                                                AudioType::Footstep,
                                                                AudioType::TicketSpentSfx,
                                                                AudioType::Slap,
                                                                AudioType::ResourceDrop,
                                                                AudioType::ResourcePickup,
                                                                AudioType::DoorOpen,
                                                                AudioType::DoorClose,
                                                                AudioType::PlayerPassengerProcess};

/// The type's name ("TicketSpentSfx"); its number in decimal when it has none.
[[nodiscard]] std::string AudioTypeName(AudioType type);

}  // namespace airport
