// The game's haptic feedback, played only while the player has haptics switched on.
#pragma once

#include "engine/core/Component.h"

namespace airport {

/// Main-scene component; the calls are static and reach the running world's haptics.
class HapticController final : public engine::Component {
  ENGINE_COMPONENT(HapticController, "HapticController")

 public:
  /// When haptics are on: stops what plays and plays the medium impact once.
  static void StartMediumHaptic();
  /// When haptics are on: stops what plays and plays the heavy impact once.
  static void StartHardHaptic();
};

}  // namespace airport
