// A VIP shuttle's engine: moving while the drive button is held, idling between presses of the drive.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "minigames/vip/ShuttleBehaviour.h"
#include "ui/audio/AudioInformation.h"
#include "ui/audio/AudioSourceContainer.h"

namespace airport {

/// On the shuttle's vehicle or below it; while enabled it follows the vehicle's status.
class ShuttleSFXBehaviour final : public AudioSourceContainer {
  ENGINE_COMPONENT(ShuttleSFXBehaviour, "ShuttleSFXBehaviour")

 public:
  /// Moving blends the clip to ShuttleMoving (at its volume and pitch); Idle blends to ShuttleIdle
  /// while the player's VIP drive runs, and stops the source otherwise.
  void PlaySound(ShuttleStatus shuttleStatus);
  /// Stops the source (nothing calls it).
  void StopSound();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Handle<ShuttleBehaviour> _shuttle;
  engine::Handle<AudioInformation> _moving;
  engine::Handle<AudioInformation> _idle;
  engine::ScopedConnection _statusUpdated;
};

}  // namespace airport
