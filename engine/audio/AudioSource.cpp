/*
 * Tracks a clip and its one-shots for each source, and holds the per-world system that moves them
 * on. Play and PlayOneShot enlist the source; OnCamera then advances the enlisted ones by unscaled
 * time and drops those that are gone or idle.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::SetClip(AudioClip clip) {
  // An equal clip plays on undisturbed. A different one resets the clip's state but leaves running
  // one-shots in the list.
  if (clip == clip_) return;
  clip_ = std::move(clip);
  playing_ = false;
  paused_ = false;
  time_ = 0;
}

void AudioSource::Enlist() { AudioSystem::Of(GetWorld()).Enlist(*this); }

void AudioSource::Play() {
  if (!clip_.IsValid()) return;
  playing_ = true;
  paused_ = false;
  time_ = 0;
  ++playCount_;
  Enlist();
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0;
  oneShots_.clear();
}

void AudioSource::Pause() {
  // An idle source must not become paused, since the system keeps paused sources on its list.
  if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
  if (!clip.IsValid()) return;
  const float speed = std::fabs(pitch_);
  // The time left is fixed at the current pitch: a 2 s clip at pitch -2 takes 1 s, whatever the
  // pitch becomes later. Pitch 0 uses the plain length to avoid dividing by zero.
  OneShot shot{clip, volumeScale, speed > 0 ? clip.length / speed : clip.length, GetWorld().Time().frameCount};
  oneShots_.push_back(shot);
  if (GetWorld().RecordsCalls()) oneShotHistory_.push_back(shot);
  Enlist();
}

bool AudioSource::IsPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::Advance(float realSeconds, bool listenerPaused) {
  if (paused_ || (listenerPaused && !ignoreListenerPause_)) return;
  const float speed = std::fabs(pitch_);
  if (playing_) {
    time_ += realSeconds * speed;
    if (time_ >= clip_.length) {
      if (loop_ && clip_.length > 0) {
        // Keeps the overshoot so loops do not drift: 2.3 s into a 2 s clip goes on at 0.3.
        time_ = std::fmod(time_, clip_.length);
      } else {
        playing_ = false;
        time_ = 0;
      }
    }
  }
  for (OneShot& s : oneShots_) s.remaining -= realSeconds;
  std::erase_if(oneShots_, [](const OneShot& s) { return s.remaining <= 0; });
}

void AudioSource::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  Field(v, "_clip", clip_);
  Field(v, "_volume", volume_);
  Field(v, "_pitch", pitch_);
  Field(v, "_mute", mute_);
  Field(v, "_loop", loop_);
  Field(v, "_playOnAwake", playOnAwake_);
  Field(v, "_ignoreListenerPause", ignoreListenerPause_);
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_.IsValid()) Play();
}

void AudioSource::OnDisable() { Stop(); }

AudioSystem& AudioSystem::Of(World& world) {
  if (auto* s = world.GetSystem<AudioSystem>()) return *s;
  if (world.InFrame())
    world.GetLog().Warning("AudioSystem installed during a frame; install it before the first frame");
  return world.AddSystem<AudioSystem>(world);
}

void AudioSystem::Enlist(AudioSource& source) {
  // A second entry would advance a restarted source twice per frame.
  for (const Handle<AudioSource>& h : playing_)
    if (h.Get() == &source) return;
  playing_.emplace_back(&source);
}

void AudioSystem::OnCamera(World& world) {
  const float dt = world.Time().unscaledDeltaTime;
  for (const Handle<AudioSource>& h : playing_)
    if (AudioSource* s = h.Get()) s->Advance(dt, paused_);
  std::erase_if(playing_, [](const Handle<AudioSource>& h) {
    const AudioSource* s = h.Get();
    // IsPlaying is false during a pause, and UnPause does not enlist again, so a paused source has
    // to stay listed.
    return !s || (!s->IsPlaying() && !s->IsPaused());
  });
}

}  // namespace engine
