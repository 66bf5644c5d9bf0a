// Starting, stopping, fading and blending audio sources, frame by frame on game time.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "ui/audio/AudioType.h"

namespace airport {

/// Static, without state of its own. Fades are keyed routines of the routine scheduler (the key
/// names the fade and the source's instance id in decimal); each step waits for the end of the
/// frame and moves the volume by the frame's scaled delta time (1 volume unit a second), so a
/// paused game holds every fade and a fade ends within one step past its target. A fade-in or
/// fade-out asked for while one of the same kind runs on the source is dropped; a volume or clip
/// blend replaces the running one where it stands. A fade on a source in the wrong playing state
/// logs a warning and ends without touching it; a source destroyed meanwhile ends its fade.
class AudioController {
 public:
  AudioController() = delete;

  /// Volume units a second of every fade.
  static constexpr float VolumeChangeIncrement = 1.0f;

  /// Starts the source's clip, then sets its volume and pitch.
  static void PlayInstant(engine::AudioSource& audioSource, float maxVolume, float pitch);
  static void SetVolumeInstant(engine::AudioSource& audioSource, float volume);
  static void StopInstant(engine::AudioSource& audioSource);
  /// Moves the volume to `volume` ("volumeBlendKey" + id); the source must be playing.
  static void SetVolumeBlend(engine::AudioSource& audioSource, float volume);
  /// Fades out, swaps the clip to `to`, fades in to `volume` at `pitch` ("clipBlendKey" + id).
  static void BlendClip(engine::AudioSource& audioSource, engine::AudioClip to, float volume, float pitch);
  /// Starts a silent source from volume 0 at `pitch` and raises it to `maxVolume` ("FadeInBlendKey" + id).
  static void FadeIn(engine::AudioSource& audioSource, float maxVolume, float pitch);
  /// Lowers a playing source to silence and stops it ("FadeOutBlendKey" + id).
  static void FadeOut(engine::AudioSource& audioSource);
  /// Moves the sound from one source to the other ("clipBlendKey" + id of `from` + id of `to`):
  /// InOut fades `from` out and then `to` in; Mesh cross-fades both and stops `from` when either
  /// end is reached.
  static void Blend(engine::AudioSource& from, engine::AudioSource& to, float maxVolume, float pitch,
                    BlendType blendType);

  /// The routine key of a fade kind ("FadeInBlendKey", ...) for a source.
  [[nodiscard]] static std::string KeyOf(const char* kind, const engine::AudioSource& audioSource);
};

}  // namespace airport
