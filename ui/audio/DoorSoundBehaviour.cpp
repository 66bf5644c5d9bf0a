/*
 * Turns the static door events of the upgrade zones into sounds. Awake looks up both records and
 * hands them to FollowVolume, and the two handlers only read the stored handles.
 */
#include "ui/audio/DoorSoundBehaviour.h"

#include "economy/upgradezones/UpgradeZoneTrigger.h"

namespace airport {

void DoorSoundBehaviour::Awake() {
  AudioSourceContainer::Awake();
  _doorOpen = Record(AudioType::DoorOpen);
  _doorClose = Record(AudioType::DoorClose);
  FollowVolume(_doorOpen.Get());
  FollowVolume(_doorClose.Get());
}

void DoorSoundBehaviour::OnEnable() {
  UpgradeZoneDoorTrigger::OnDoorOpened.Add(*this, &DoorSoundBehaviour::PlayDoorOpened);
  UpgradeZoneDoorTrigger::OnDoorClosed.Add(*this, &DoorSoundBehaviour::PlayDoorClosed);
}

// Each Remove names the same object and method as its Add in OnEnable, so a new subscription needs
// a line in both.
void DoorSoundBehaviour::OnDisable() {
  UpgradeZoneDoorTrigger::OnDoorOpened.Remove(*this, &DoorSoundBehaviour::PlayDoorOpened);
  UpgradeZoneDoorTrigger::OnDoorClosed.Remove(*this, &DoorSoundBehaviour::PlayDoorClosed);
}

void DoorSoundBehaviour::PlayDoorOpened() { PlayRecord(_doorOpen.Get()); }
void DoorSoundBehaviour::PlayDoorClosed() { PlayRecord(_doorClose.Get()); }

}  // namespace airport
