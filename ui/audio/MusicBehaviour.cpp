/*
 * Starts the music once, in Start, by putting the Music record's clip on the component's source
 * and fading it in.
 */
#include "ui/audio/MusicBehaviour.h"

#include "ui/audio/AudioController.h"
#include "ui/audio/AudioInformation.h"

namespace airport {

void MusicBehaviour::Start() {
  AudioSourceContainer::Start();
  AudioInformation* music = Record(AudioType::Music);
  FollowVolume(music);
  engine::AudioSource* source = AudioSource();
  // Without a record or a source nothing is faded in.
  if (music == nullptr || source == nullptr) return;
  source->SetClip(music->clip);
  AudioController::FadeIn(*source, music->Volume(), music->pitch);
}

}  // namespace airport
