// The boxes of the restaurants' supply: picked up from the truck and put into a restaurant's stock.
#pragma once

#include "engine/core/Handle.h"
#include "ui/audio/AudioInformation.h"
#include "ui/audio/AudioSourceContainer.h"

namespace airport {

/// One in the loaded scenes, found by the collectible manager and the restaurants' stock zones.
class RestaurantInventorySoundBehaviour final : public AudioSourceContainer {
  ENGINE_COMPONENT(RestaurantInventorySoundBehaviour, "RestaurantInventorySoundBehaviour")

 public:
  /// A box lands in a restaurant's stock: ResourceDrop.
  void PlayInventoryPlace();
  /// A box is collected from the truck: ResourcePickup.
  void PlayInventoryPickup();

  void Awake() override;

 private:
  engine::Handle<AudioInformation> _place;
  engine::Handle<AudioInformation> _pickup;
};

}  // namespace airport
