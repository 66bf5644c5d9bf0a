// A sound component the level content may place for the environment's sound; it plays nothing.
#pragma once

#include "ui/audio/AudioSourceContainer.h"

namespace airport {

/// Holds a source in a mute group like every sound component, and does nothing else.
class EnvironmentSoundBehaviour final : public AudioSourceContainer {
  ENGINE_COMPONENT(EnvironmentSoundBehaviour, "EnvironmentSoundBehaviour")
};

}  // namespace airport
