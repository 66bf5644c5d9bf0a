/*
 * Looks its record up once in Awake and restarts it on each request.
 */
#include "ui/audio/PassengerProcessSoundBehaviour.h"

#include "ui/audio/AudioInformation.h"

namespace airport {

void PassengerProcessSoundBehaviour::Awake() {
  AudioSourceContainer::Awake();
  _record = Record(AudioType::PlayerPassengerProcess);
  FollowVolume(_record.Get());
}

void PassengerProcessSoundBehaviour::PlayPlayerPassengerProcessSound() {
  // Counted before the record is looked at, so a silent request counts too.
  ++_playCount;
  RestartRecord(_record.Get());
}

}  // namespace airport
