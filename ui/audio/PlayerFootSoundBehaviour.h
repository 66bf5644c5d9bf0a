// The player's footsteps: the record its content names, played when the content asks.
#pragma once

#include "engine/core/Handle.h"
#include "ui/audio/AudioInformation.h"
#include "ui/audio/AudioSourceContainer.h"

namespace airport {

/// Plays the record of its own AudioType (the Footstep record in the levels); nothing in the
/// game's code calls it.
class PlayerFootSoundBehaviour final : public AudioSourceContainer {
  ENGINE_COMPONENT(PlayerFootSoundBehaviour, "PlayerFootSoundBehaviour")

 public:
  /// Plays the record at its volume and pitch; the argument is not used.
  void PlayFootstep(float footStepVolume);

  /// Sets the record's clip once.
  void Awake() override;
  void Start() override;

 private:
  engine::Handle<AudioInformation> _footstep;
};

}  // namespace airport
