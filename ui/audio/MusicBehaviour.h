// The game's music: rises from silence when it starts.
#pragma once

#include "ui/audio/AudioSourceContainer.h"

namespace airport {

/// Sets the Music record's clip and fades it in to the record's volume at its pitch (1 volume
/// unit a second).
class MusicBehaviour final : public AudioSourceContainer {
  ENGINE_COMPONENT(MusicBehaviour, "MusicBehaviour")

 public:
  void Start() override;
};

}  // namespace airport
