// The player's own sounds: the slap that wakes a member of staff, and collecting tickets.
#pragma once

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "ui/audio/AudioInformation.h"
#include "ui/audio/AudioSourceContainer.h"

namespace airport {

/// On the player; one in the loaded scenes, found by the player's trigger and the collectible manager.
class PlayerOriginSoundBehaviour final : public AudioSourceContainer {
  ENGINE_COMPONENT(PlayerOriginSoundBehaviour, "PlayerOriginSoundBehaviour")

 public:
  /// Seconds of game time after the pick-up clip's length before the ticks.
  static constexpr float kTicksDelay = 0.3f;
  /// Ticks after the pick-up.
  static constexpr int kTickCount = 5;

  /// Restarts the Slap record.
  void PlaySlapSound();
  /// Stops the source, then a routine of this component (a second call runs beside the first):
  /// the PassengerPickUp record, the clip's length plus 0.3 s of game time, then the TicketSpentSfx
  /// record five times at its current pitch, 5 frames' delta time apart.
  void PlayCollectTicketSound();

  void Awake() override;

 private:
  static engine::Routine CollectTicketSound(engine::Handle<PlayerOriginSoundBehaviour> self);

  engine::Handle<AudioInformation> _slap;
  engine::Handle<AudioInformation> _pickUp;
  engine::Handle<AudioInformation> _ticket;
};

}  // namespace airport
