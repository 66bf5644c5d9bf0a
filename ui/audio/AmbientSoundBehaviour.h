// A sound component the level content may place for ambient sound; it plays nothing.
#pragma once

#include "ui/audio/AudioSourceContainer.h"

namespace airport {

/// Holds a source in a mute group like every sound component, and does nothing else.
class AmbientSoundBehaviour final : public AudioSourceContainer {
  ENGINE_COMPONENT(AmbientSoundBehaviour, "AmbientSoundBehaviour")
};

}  // namespace airport
