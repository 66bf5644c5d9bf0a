// The doors of the staff upgrade rooms opening and closing.
#pragma once

#include "engine/core/Handle.h"
#include "ui/audio/AudioInformation.h"
#include "ui/audio/AudioSourceContainer.h"

namespace airport {

/// While enabled it plays DoorOpen when an upgrade room's doors open and DoorClose when they close.
class DoorSoundBehaviour final : public AudioSourceContainer {
  ENGINE_COMPONENT(DoorSoundBehaviour, "DoorSoundBehaviour")

 public:
  void PlayDoorOpened();
  void PlayDoorClosed();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Handle<AudioInformation> _doorOpen;
  engine::Handle<AudioInformation> _doorClose;
};

}  // namespace airport
