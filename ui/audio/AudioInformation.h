// One record of the sound catalogue: the clip of an audio type with its volume and pitch.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "ui/audio/AudioType.h"

namespace airport {

/// A data record ("Data/Audio/<type>"): the root of its file carries this component and nothing
/// else, and every reference shares it, so a pitch changed by one sound is heard by every sound
/// that plays the record. Volume is 0..1 (the source clamps it); pitch 1 plays unchanged.
class AudioInformation final : public engine::Component {
  ENGINE_COMPONENT(AudioInformation, "AudioInformation")

 public:
  AudioInformation() = default;
  AudioInformation(const AudioInformation& other)
      : engine::Component(other),
        audioType(other.audioType),
        clip(other.clip),
        pitch(other.pitch),
        volume_(other.volume_) {}

  AudioType audioType = AudioType::None;
  engine::AudioClip clip;
  float pitch = 1;

  [[nodiscard]] float Volume() const { return volume_; }
  /// Raises OnVolumeChanged with the new value, then stores it.
  void SetVolume(float value) {
    OnVolumeChanged.Raise(value);
    volume_ = value;
  }
  /// (new volume) The sounds that play the record follow it at once.
  engine::Event<float> OnVolumeChanged;

  void VisitFields(engine::FieldVisitor& v) override {
    engine::Component::VisitFields(v);
    engine::Field(v, "audioType", audioType);
    engine::Field(v, "clip", clip);
    engine::Field(v, "volume", volume_);
    engine::Field(v, "pitch", pitch);
  }

 private:
  float volume_ = 0.5f;
};

}  // namespace airport
