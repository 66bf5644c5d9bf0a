/*
 * Changes volumes over time with routines that move a source a little at the end of each frame.
 * The fading and blending methods wrap their sources in handles and start a routine under a key
 * built by KeyOf, while the instant ones act on the source directly. A routine outlives the call
 * that started it, so it asks the handle for the source again after each wait and ends when the
 * source is gone. Clip blends and InOut blends chain the fade-out and fade-in routines; a Mesh
 * blend moves both volumes in its own loop.
 */
#include "ui/audio/AudioController.h"

#include <algorithm>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "foundation/routines/CoroutineController.h"
#include "foundation/startup/GeneralEngineDataUtility.h"

namespace airport {

namespace {

using engine::AudioSource;
using engine::Handle;
using engine::Routine;

// With a delta time of 0.02 a step is 0.02, so a rise from 0 to 0.5 takes about 25 frames; with a
// delta time of 0 the loops below keep waiting.
float Step() { return GeneralEngineDataUtility::DeltaTime * AudioController::VolumeChangeIncrement; }

// The source clamps its volume to 0..1, so a target above 1 counts as 1.
float Reachable(float volume) { return std::min(volume, 1.0f); }

Routine FadeInSteps(Handle<AudioSource> source, float maxVolume, float pitch) {
  AudioSource* s = source.Get();
  if (s == nullptr) co_return;
  if (s->IsPlaying()) {
    engine::Debug::LogWarning("Audio Source is already playing!");
    co_return;
  }
  s->SetVolume(0);
  s->SetPitch(pitch);
  s->Play();
  // Uncapped, a target of 1.5 would never be met by a volume that stops at 1, and the loop would
  // not end.
  const float target = Reachable(maxVolume);
  while ((s = source.Get()) != nullptr && s->Volume() < target) {
    co_yield engine::EndOfFrame();
    if ((s = source.Get()) == nullptr) co_return;
    // The last step is not trimmed: with steps of 0.2 and a target of 0.5 the volume goes 0.2,
    // 0.4, 0.6 and stays there.
    s->SetVolume(s->Volume() + Step());
  }
}

Routine FadeOutSteps(Handle<AudioSource> source) {
  AudioSource* s = source.Get();
  if (s == nullptr) co_return;
  if (!s->IsPlaying()) {
    engine::Debug::LogWarning("Audio Source is not playing!");
    co_return;
  }
  while ((s = source.Get()) != nullptr && s->Volume() > 0) {
    co_yield engine::EndOfFrame();
    if ((s = source.Get()) == nullptr) co_return;
    s->SetVolume(s->Volume() - Step());
  }
  // The volume is left at 0, so whoever plays the source next has to set it, as PlayInstant does.
  if ((s = source.Get()) != nullptr) s->Stop();
}

Routine VolumeBlendSteps(Handle<AudioSource> source, float volume) {
  AudioSource* s = source.Get();
  if (s == nullptr) co_return;
  if (!s->IsPlaying()) {
    engine::Debug::LogWarning("Audio source not playing!");
    co_return;
  }
  // The direction is fixed before the first step, so an overshoot ends the loop instead of turning
  // it round: 0.8 to 0.3 in steps of 0.2 gives 0.6, 0.4, 0.2. Equal volumes end it without a wait.
  const bool down = s->Volume() > volume;
  const float target = down ? std::max(volume, 0.0f) : Reachable(volume);
  while ((s = source.Get()) != nullptr && (down ? s->Volume() > target : s->Volume() < target)) {
    co_yield engine::EndOfFrame();
    if ((s = source.Get()) == nullptr) co_return;
    s->SetVolume(s->Volume() + (down ? -Step() : Step()));
  }
}

Routine ClipBlendSteps(Handle<AudioSource> source, engine::AudioClip to, float volume, float pitch) {
  // FadeInSteps refuses a playing source, so the fade-out has to stop it first. If the source was
  // not playing, the fade-out only logs its warning, and the clip swap and fade-in still follow.
  co_yield FadeOutSteps(source);
  AudioSource* s = source.Get();
  if (s == nullptr) co_return;
  s->SetClip(std::move(to));
  co_yield FadeInSteps(source, volume, pitch);
}

Routine BlendSteps(Handle<AudioSource> from, Handle<AudioSource> to, float maxVolume, float pitch, BlendType type) {
  if (type == BlendType::InOut) {
    co_yield FadeOutSteps(from);
    co_yield FadeInSteps(to, maxVolume, pitch);
    co_return;
  }
  AudioSource* f = from.Get();
  AudioSource* t = to.Get();
  if (f == nullptr || t == nullptr) co_return;
  if (!f->IsPlaying()) {
    engine::Debug::LogWarning("The audio source you're trying to fade out is not playing!");
    co_return;
  }
  if (t->IsPlaying()) {
    engine::Debug::LogWarning("The audio source you're trying to fade in is already playing!");
    co_return;
  }
  // Nothing is changed before both playing checks have passed, so a refused blend leaves the two
  // sources as they were.
  t->SetVolume(0);
  t->SetPitch(pitch);
  t->Play();
  const float target = Reachable(maxVolume);
  while ((f = from.Get()) != nullptr && (t = to.Get()) != nullptr && t->Volume() < target && f->Volume() > 0) {
    co_yield engine::EndOfFrame();
    if ((f = from.Get()) == nullptr || (t = to.Get()) == nullptr) co_return;
    // Compared again because other code may have moved either volume during the wait.
    if (t->Volume() < target) t->SetVolume(t->Volume() + Step());
    if (f->Volume() > 0) f->SetVolume(f->Volume() - Step());
  }
  if ((f = from.Get()) != nullptr) f->Stop();
}

}  // namespace

// Kind "FadeInBlendKey" and instance id 42 give "FadeInBlendKey42", so fades of different sources
// or kinds do not block each other.
std::string AudioController::KeyOf(const char* kind, const AudioSource& audioSource) {
  return std::string(kind) + std::to_string(audioSource.GetInstanceID());
}

void AudioController::PlayInstant(AudioSource& audioSource, float maxVolume, float pitch) {
  audioSource.Play();
  audioSource.SetVolume(maxVolume);
  audioSource.SetPitch(pitch);
}

void AudioController::SetVolumeInstant(AudioSource& audioSource, float volume) { audioSource.SetVolume(volume); }

void AudioController::StopInstant(AudioSource& audioSource) { audioSource.Stop(); }

void AudioController::SetVolumeBlend(AudioSource& audioSource, float volume) {
  CoroutineController::StartCoroutine(VolumeBlendSteps(Handle<AudioSource>(&audioSource), volume),
                                      KeyOf("volumeBlendKey", audioSource), true);
}

void AudioController::BlendClip(AudioSource& audioSource, engine::AudioClip to, float volume, float pitch) {
  CoroutineController::StartCoroutine(ClipBlendSteps(Handle<AudioSource>(&audioSource), std::move(to), volume, pitch),
                                      KeyOf("clipBlendKey", audioSource), true);
}

void AudioController::FadeIn(AudioSource& audioSource, float maxVolume, float pitch) {
  const std::string key = KeyOf("FadeInBlendKey", audioSource);
  if (CoroutineController::IsCoroutineRunning(key)) return;
  CoroutineController::StartCoroutine(FadeInSteps(Handle<AudioSource>(&audioSource), maxVolume, pitch), key);
}

void AudioController::FadeOut(AudioSource& audioSource) {
  const std::string key = KeyOf("FadeOutBlendKey", audioSource);
  if (CoroutineController::IsCoroutineRunning(key)) return;
  CoroutineController::StartCoroutine(FadeOutSteps(Handle<AudioSource>(&audioSource)), key);
}

void AudioController::Blend(AudioSource& from, AudioSource& to, float maxVolume, float pitch, BlendType blendType) {
  // The order of the sources counts: ids 12 and 34 give "clipBlendKey1234", the way back
  // "clipBlendKey3412", so a reversed blend does not replace this one.
  const std::string key = KeyOf("clipBlendKey", from) + std::to_string(to.GetInstanceID());
  CoroutineController::StartCoroutine(
      BlendSteps(Handle<AudioSource>(&from), Handle<AudioSource>(&to), maxVolume, pitch, blendType), key, true);
}

}  // namespace airport
