// The sound of a passenger served by the player; one in the loaded scenes, found by the buildings.
#pragma once

#include "engine/core/Handle.h"
#include "ui/audio/AudioInformation.h"
#include "ui/audio/AudioSourceContainer.h"

namespace airport {

/// Plays the catalogue's PlayerPassengerProcess record on its source, and counts the sounds asked for.
class PassengerProcessSoundBehaviour final : public AudioSourceContainer {
  ENGINE_COMPONENT(PassengerProcessSoundBehaviour, "PassengerProcessSoundBehaviour")

 public:
  /// Stops the source and plays the record once from its start (nothing without a record).
  void PlayPlayerPassengerProcessSound();
  /// How many times the sound was asked for since the component was made.
  [[nodiscard]] int PlayCount() const { return _playCount; }

  void Awake() override;

 private:
  engine::Handle<AudioInformation> _record;
  int _playCount = 0;
};

}  // namespace airport
