// An audio source: clip, volume, pitch, mute, loop, playback and one-shots, on the real clock.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

/// Nothing is heard; the source holds what would play. Playback runs on real time (the time scale
/// does not touch it) at |pitch| times normal speed: a clip that is not looped ends after
/// length / |pitch| seconds and the source stops playing. Mute silences without stopping. While the
/// listener is paused playback stands but the source still counts as playing (unless it ignores
/// the listener pause). Setting another clip or disabling the source stops it; enabling it plays
/// when playOnAwake. One-shots play over the clip without replacing it and count as playing.
class AudioSource final : public Component {
  ENGINE_COMPONENT(AudioSource, "Engine.Audio.AudioSource")

 public:
  struct OneShot {
    AudioClip clip;
    float volumeScale = 1;
    float remaining = 0;  ///< real seconds left
    std::uint64_t frame = 0;
  };

  [[nodiscard]] const AudioClip& Clip() const { return clip_; }
  void SetClip(AudioClip clip);
  /// 0..1 (clamped).
  [[nodiscard]] float Volume() const { return volume_; }
  void SetVolume(float v) { volume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
  /// -3..3 (clamped).
  [[nodiscard]] float Pitch() const { return pitch_; }
  void SetPitch(float p) { pitch_ = p < -3 ? -3 : (p > 3 ? 3 : p); }
  [[nodiscard]] bool Mute() const { return mute_; }
  void SetMute(bool on) { mute_ = on; }
  [[nodiscard]] bool Loop() const { return loop_; }
  void SetLoop(bool on) { loop_ = on; }
  [[nodiscard]] bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
  [[nodiscard]] bool IgnoreListenerPause() const { return ignoreListenerPause_; }
  void SetIgnoreListenerPause(bool on) { ignoreListenerPause_ = on; }

  /// Plays the clip from its start (a playing clip restarts). Nothing without a clip.
  void Play();
  /// Stops the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1);

  [[nodiscard]] bool IsPlaying() const;
  [[nodiscard]] bool IsPaused() const { return paused_; }
  /// Playback position in the clip, seconds.
  [[nodiscard]] float Time() const { return time_; }
  void SetTime(float t) { time_ = t < 0 ? 0 : t; }
  /// Number of Play calls that started the clip.
  [[nodiscard]] int PlayCount() const { return playCount_; }
  [[nodiscard]] const std::vector<OneShot>& OneShots() const { return oneShots_; }
  /// Every one-shot played, kept only while the world records calls (tests).
  [[nodiscard]] const std::vector<OneShot>& OneShotHistory() const { return oneShotHistory_; }

  /// Moves playback on by `realSeconds` (called by the audio system each frame).
  void Advance(float realSeconds, bool listenerPaused);

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Enlist();

  AudioClip clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool mute_ = false;
  bool loop_ = false;
  bool playOnAwake_ = true;
  bool ignoreListenerPause_ = false;

  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;
  int playCount_ = 0;
  std::vector<OneShot> oneShots_;
  std::vector<OneShot> oneShotHistory_;
};

}  // namespace engine
