// The game's haptic feedback, played only while the player has haptics switched on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/StaticReset.h"
#include "engine/haptics/Haptics.h"
#include "engine/tween/Tween.h"

namespace airport {

/// Main-scene component; the calls are static and reach the running world's haptics.
class HapticController final : public engine::Component {
  ENGINE_COMPONENT(HapticController, "HapticController")

 public:
  /// When haptics are on: stops what plays and plays the medium impact once.
  static void StartMediumHaptic();
  /// When haptics are on: stops what plays and plays the heavy impact once.
  static void StartHardHaptic();
  /// When haptics are on: plays `preset` now and every `interval` seconds of frame time until
  /// StopCustomEndlessHaptic; a new pattern replaces the one playing.
  static void StartCustomEndlessHaptic(engine::HapticPreset preset, float interval);
  static void StopCustomEndlessHaptic();
  [[nodiscard]] static bool IsEndlessHapticPlaying() { return _endless.IsActive(); }

  static void ResetStatics() { _endless = engine::Tween(); }

 private:
  static inline engine::Tween _endless;

 public:
  ENGINE_STATIC_RESET(HapticController, ResetStatics);
};

}  // namespace airport
