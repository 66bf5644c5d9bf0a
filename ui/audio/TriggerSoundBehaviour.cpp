/*
 * Fades the idle engine sound in and out on one source, driven by the zone's trigger callbacks and
 * by the static drive events. OnTriggerEnter is the one place that puts the idle record on the
 * source. The other handlers act only while PlaysIdleClip holds, so a different clip on the source
 * is left alone.
 */
#include "ui/audio/TriggerSoundBehaviour.h"

#include "engine/core/GameObject.h"
#include "minigames/vip/ShuttleBehaviour.h"
#include "ui/audio/AudioController.h"

namespace airport {

void TriggerSoundBehaviour::Awake() {
  AudioSourceContainer::Awake();
  _triggeredShuttleInformation = Record(AudioType::ShuttleIdle);
  FollowVolume(_triggeredShuttleInformation.Get());
}

// The events are static, so a drive of any shuttle reaches every enabled zone; PlaysIdleClip then
// filters out the zones whose source does not hold the idle clip.
void TriggerSoundBehaviour::OnEnable() {
  ShuttleBehaviour::OnVipMiniGameStarted.Add(*this, &TriggerSoundBehaviour::OnDriveStarted);
  ShuttleBehaviour::OnVipMiniGameFinished.Add(*this, &TriggerSoundBehaviour::OnDriveFinished);
}

void TriggerSoundBehaviour::OnDisable() {
  ShuttleBehaviour::OnVipMiniGameStarted.Remove(*this, &TriggerSoundBehaviour::OnDriveStarted);
  ShuttleBehaviour::OnVipMiniGameFinished.Remove(*this, &TriggerSoundBehaviour::OnDriveFinished);
}

// Tells which clip is assigned, not whether it can be heard. OnDriveFinished relies on this to
// bring back a sound that OnDriveStarted faded out.
bool TriggerSoundBehaviour::PlaysIdleClip() const {
  const engine::AudioSource* source = AudioSource();
  const AudioInformation* idle = _triggeredShuttleInformation.Get();
  return source != nullptr && idle != nullptr && source->Clip() == idle->clip;
}

void TriggerSoundBehaviour::OnTriggerEnter(engine::Collider& other) {
  engine::AudioSource* source = AudioSource();
  const AudioInformation* idle = _triggeredShuttleInformation.Get();
  if (source == nullptr || idle == nullptr || !_triggeredShuttleLayerMask.Contains(other.GetGameObject().Layer()))
    return;
  // The fade-out is asked for while the old clip is still set; only then is the idle record put on
  // the source and faded in.
  AudioController::FadeOut(*source);
  SetInformation(*idle);
  AudioController::FadeIn(*source, idle->Volume(), idle->pitch);
}

void TriggerSoundBehaviour::OnTriggerExit(engine::Collider& other) {
  engine::AudioSource* source = AudioSource();
  if (source != nullptr && _triggeredShuttleLayerMask.Contains(other.GetGameObject().Layer()) && PlaysIdleClip())
    AudioController::FadeOut(*source);
}

void TriggerSoundBehaviour::OnDriveStarted() {
  if (engine::AudioSource* source = AudioSource(); source != nullptr && PlaysIdleClip())
    AudioController::FadeOut(*source);
}

// Sets no clip itself: it only raises an idle clip already on the source, so a source holding
// something else stays as it is.
void TriggerSoundBehaviour::OnDriveFinished() {
  engine::AudioSource* source = AudioSource();
  const AudioInformation* idle = _triggeredShuttleInformation.Get();
  if (source != nullptr && idle != nullptr && PlaysIdleClip())
    AudioController::FadeIn(*source, idle->Volume(), idle->pitch);
}

void TriggerSoundBehaviour::VisitFields(engine::FieldVisitor& v) {
  AudioSourceContainer::VisitFields(v);
  engine::Field(v, "_triggeredShuttleLayerMask", _triggeredShuttleLayerMask);
}

}  // namespace airport
