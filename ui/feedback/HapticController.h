// The game's haptic feedback: impact presets and timed pulses, played only while the player has
// haptics switched on.
#pragma once

#include <cstdint>

#include "engine/core/StaticReset.h"
#include "engine/haptics/Haptics.h"
#include "engine/routine/RoutineRunner.h"
#include "foundation/singletons/SingletonBehaviour.h"

namespace airport {

/// A main-scene singleton. The operations are static and reach the running world's haptics;
/// the pulses run as routines of the running world and count down the frame's scaled delta time
/// (GeneralEngineDataUtility::DeltaTime), so a time scale of 0 holds them. Every start operation
/// is dropped without a trace while haptics are off (PlayerData.HapticEnabled, or no statistics
/// loaded); a running pulse ends at its next step once they are switched off.
class HapticController final : public SingletonBehaviour<HapticController> {
  ENGINE_COMPONENT(HapticController, "HapticController")

 public:
  /// One impact: stops what plays, makes the preset the fall-back one and plays it.
  static void StartSoftHaptic();
  static void StartLightHaptic();
  static void StartMediumHaptic();
  static void StartHardHaptic();

  /// Pulses `preset` one frame after the call and then every `interval` seconds of game time until
  /// StopCustomEndlessHaptic. A new endless pulse replaces the running one.
  static void StartCustomEndlessHaptic(engine::HapticPreset preset, float interval);
  /// Ends the endless pulse (whether haptics are on or not).
  static void StopCustomEndlessHaptic();
  /// The endless pulse's interval, seconds; taken from the next pulse on.
  static void ChangeInterval(float newVal);
  /// `amount` pulses of `preset`, `interval` seconds of game time apart, the first `interval`
  /// after the call.
  static void StartCustomContiniousHaptic(engine::HapticPreset preset, std::int32_t amount, float interval);
  /// Stops whatever the haptics play.
  static void ResetHaptics();
  /// The player's haptics switch; false while no statistics are loaded.
  [[nodiscard]] static bool CheckHapticAvailability();

  /// True while the endless pulse should go on.
  [[nodiscard]] static bool IsEndlessHapticPlaying() { return _customEndlessHapticIsPerforming; }
  /// Seconds between endless pulses.
  [[nodiscard]] static float ContinuousInterval() { return _continiousInterval; }

  static void ResetStatics() {
    _customEndlessHaptic = {};
    _customEndlessHapticIsPerforming = false;
    _continiousInterval = 0.8f;
  }

 protected:
  void OnAwake() override {}

 private:
  static void PlayImpact(engine::HapticPreset preset);

  static inline engine::RoutineId _customEndlessHaptic;
  static inline bool _customEndlessHapticIsPerforming = false;
  static inline float _continiousInterval = 0.8f;

 public:
  ENGINE_STATIC_RESET(HapticController, ResetStatics);
};

}  // namespace airport
