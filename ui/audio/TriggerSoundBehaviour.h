// The idle engine of a shuttle parked in its zone, faded in and out.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "ui/audio/AudioInformation.h"
#include "ui/audio/AudioSourceContainer.h"

namespace airport {

/// On a trigger zone. A collider of `_triggeredShuttleLayerMask` entering it fades the ShuttleIdle
/// record in (after fading out what played); leaving it, or the player's VIP drive starting,
/// fades the idle sound out; the drive ending fades it back in at the record's volume. While
/// disabled it hears none of the drive's signals.
class TriggerSoundBehaviour final : public AudioSourceContainer {
  ENGINE_COMPONENT(TriggerSoundBehaviour, "TriggerSoundBehaviour")

 public:
  TriggerSoundBehaviour() = default;
  TriggerSoundBehaviour(const TriggerSoundBehaviour& other)
      : AudioSourceContainer(other), _triggeredShuttleLayerMask(other._triggeredShuttleLayerMask) {}

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::LayerMask _triggeredShuttleLayerMask;

 private:
  void OnDriveStarted();
  void OnDriveFinished();
  [[nodiscard]] bool PlaysIdleClip() const;

  engine::Handle<AudioInformation> _triggeredShuttleInformation;
};

}  // namespace airport
