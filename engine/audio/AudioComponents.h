// Registers the audio module's component types with a content registry (`r.Register<T>()`).
#pragma once

#include "engine/audio/AudioSource.h"

namespace engine {

template <class Registry>
void RegisterAudioComponents(Registry& r) {
  r.template Register<AudioSource>();
}

}  // namespace engine
