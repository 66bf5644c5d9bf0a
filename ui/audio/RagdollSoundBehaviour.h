// The seating game's passengers picked up and dropped onto their seats.
#pragma once

#include "engine/core/Handle.h"
#include "ui/audio/AudioInformation.h"
#include "ui/audio/AudioSourceContainer.h"

namespace airport {

/// While enabled it restarts PassengerDrop when a seating passenger sits down and PassengerPickUp
/// when one is picked up.
class RagdollSoundBehaviour final : public AudioSourceContainer {
  ENGINE_COMPONENT(RagdollSoundBehaviour, "RagdollSoundBehaviour")

 public:
  void PlayDropped();
  void PlayPickedUp();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Handle<AudioInformation> _dropped;
  engine::Handle<AudioInformation> _pickedUp;
};

}  // namespace airport
