/*
 * Restarts one of two records when the seating game's static events report a passenger seated or
 * picked up. The records are resolved in Awake, and the subscriptions last from OnEnable to
 * OnDisable.
 */
#include "ui/audio/RagdollSoundBehaviour.h"

#include "minigames/ragdoll/RagdollPassengerController.h"

namespace airport {

void RagdollSoundBehaviour::Awake() {
  AudioSourceContainer::Awake();
  _dropped = Record(AudioType::PassengerDrop);
  _pickedUp = Record(AudioType::PassengerPickUp);
  FollowVolume(_dropped.Get());
  FollowVolume(_pickedUp.Get());
}

void RagdollSoundBehaviour::OnEnable() {
  RagdollPassengerController::OnPassengerSeated.Add(*this, &RagdollSoundBehaviour::PlayDropped);
  RagdollPassengerController::OnPassengerPickedUp.Add(*this, &RagdollSoundBehaviour::PlayPickedUp);
}

// Mirrors OnEnable pair by pair.
void RagdollSoundBehaviour::OnDisable() {
  RagdollPassengerController::OnPassengerSeated.Remove(*this, &RagdollSoundBehaviour::PlayDropped);
  RagdollPassengerController::OnPassengerPickedUp.Remove(*this, &RagdollSoundBehaviour::PlayPickedUp);
}

// Both sounds share the component's one source, so a drop soon after a pick-up cuts the pick-up
// sound short.
void RagdollSoundBehaviour::PlayDropped() { RestartRecord(_dropped.Get()); }
void RagdollSoundBehaviour::PlayPickedUp() { RestartRecord(_pickedUp.Get()); }

}  // namespace airport
