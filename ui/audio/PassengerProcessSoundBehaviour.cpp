#include "ui/audio/PassengerProcessSoundBehaviour.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace airport {

void PassengerProcessSoundBehaviour::PlayPlayerPassengerProcessSound() {
  ++_playCount;
  engine::AudioSource* source = GetGameObject().GetComponent<engine::AudioSource>();
  if (source == nullptr) return;
  source->Stop();
  source->Play();
}

}  // namespace airport
