/*
 * Resolves the record of _audioType in Awake and puts its clip on the source, hands the record to
 * FollowVolume in Start, and plays it for each footstep.
 */
#include "ui/audio/PlayerFootSoundBehaviour.h"

namespace airport {

void PlayerFootSoundBehaviour::Awake() {
  AudioSourceContainer::Awake();
  _footstep = Record(_audioType);
  if (AudioInformation* record = _footstep.Get(); record != nullptr && AudioSource() != nullptr)
    AudioSource()->SetClip(record->clip);
}

void PlayerFootSoundBehaviour::Start() {
  AudioSourceContainer::Start();
  FollowVolume(_footstep.Get());
}

void PlayerFootSoundBehaviour::PlayFootstep(float footStepVolume) {
  (void)footStepVolume;
  PlayRecord(_footstep.Get());
}

}  // namespace airport
