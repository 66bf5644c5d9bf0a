// The sound of a passenger served by the player; one in the loaded scenes, found by the buildings.
#pragma once

#include "engine/core/Component.h"

namespace airport {

/// Plays its object's audio source (its clip is the passenger-processed sound) when the object
/// has one, and counts the sounds asked for.
class PassengerProcessSoundBehaviour final : public engine::Component {
  ENGINE_COMPONENT(PassengerProcessSoundBehaviour, "PassengerProcessSoundBehaviour")

 public:
  /// Stops the source and plays the sound once from its start.
  void PlayPlayerPassengerProcessSound();
  /// How many times the sound was asked for since the component was made.
  [[nodiscard]] int PlayCount() const { return _playCount; }

 private:
  int _playCount = 0;
};

}  // namespace airport
