/*
 * Resolves two records in Awake and plays one on request. It subscribes to no event, so the sounds
 * depend on direct calls to the two Play methods.
 */
#include "ui/audio/RestaurantInventorySoundBehaviour.h"

namespace airport {

void RestaurantInventorySoundBehaviour::Awake() {
  AudioSourceContainer::Awake();
  _place = Record(AudioType::ResourceDrop);
  _pickup = Record(AudioType::ResourcePickup);
  FollowVolume(_place.Get());
  FollowVolume(_pickup.Get());
}

void RestaurantInventorySoundBehaviour::PlayInventoryPlace() { PlayRecord(_place.Get()); }
void RestaurantInventorySoundBehaviour::PlayInventoryPickup() { PlayRecord(_pickup.Get()); }

}  // namespace airport
