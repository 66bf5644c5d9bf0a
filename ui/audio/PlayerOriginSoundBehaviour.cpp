/*
 * Plays the slap and the ticket-collecting sequence through one source, from records resolved in
 * Awake. The slap is a single restart, while collecting runs as a routine that changes the
 * source's record between its waits.
 */
#include "ui/audio/PlayerOriginSoundBehaviour.h"

#include "foundation/startup/GeneralEngineDataUtility.h"
#include "ui/audio/AudioController.h"

namespace airport {

void PlayerOriginSoundBehaviour::Awake() {
  AudioSourceContainer::Awake();
  _slap = Record(AudioType::Slap);
  _pickUp = Record(AudioType::PassengerPickUp);
  _ticket = Record(AudioType::TicketSpentSfx);
  FollowVolume(_slap.Get());
  FollowVolume(_pickUp.Get());
  FollowVolume(_ticket.Get());
}

void PlayerOriginSoundBehaviour::PlaySlapSound() { RestartRecord(_slap.Get()); }

void PlayerOriginSoundBehaviour::PlayCollectTicketSound() {
  engine::AudioSource* source = AudioSource();
  if (source == nullptr) return;
  AudioController::StopInstant(*source);
  (void)StartCoroutine(CollectTicketSound(engine::Handle<PlayerOriginSoundBehaviour>(this)));
}

// Static and given a handle because the component may be destroyed during a wait; self is resolved
// again after each one.
engine::Routine PlayerOriginSoundBehaviour::CollectTicketSound(engine::Handle<PlayerOriginSoundBehaviour> self) {
  PlayerOriginSoundBehaviour* sound = self.Get();
  if (sound == nullptr || sound->AudioSource() == nullptr) co_return;
  // A pick-up clip of 0.5 s gives a wait of 0.8 s; without a pick-up record only the 0.3 s remain.
  float wait = kTicksDelay;
  if (const AudioInformation* pickUp = sound->_pickUp.Get()) {
    sound->SetInformation(*pickUp);
    AudioController::PlayInstant(*sound->AudioSource(), sound->AudioSource()->Volume(), sound->AudioSource()->Pitch());
    wait += pickUp->clip.length;
  }
  co_yield engine::WaitForSeconds(wait);
  for (int tick = 0; tick < kTickCount; ++tick) {
    sound = self.Get();
    if (sound == nullptr || sound->AudioSource() == nullptr) co_return;
    if (const AudioInformation* ticket = sound->_ticket.Get()) {
      sound->SetInformation(*ticket);
      AudioController::PlayInstant(*sound->AudioSource(), sound->AudioSource()->Volume(),
                                   sound->AudioSource()->Pitch());
    }
    // At a delta time of 0.02 s the ticks are 0.1 s apart. The delta is read anew for each wait,
    // so the spacing follows the frame rate.
    co_yield engine::WaitForSeconds(5.0 * GeneralEngineDataUtility::DeltaTime);
  }
}

}  // namespace airport
