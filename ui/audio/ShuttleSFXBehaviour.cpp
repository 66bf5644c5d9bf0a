/*
 * Blends one source between a moving and an idle record as the status of the shuttle above it
 * changes. Awake finds that shuttle, OnEnable subscribes to it and keeps the connection, and
 * OnDisable drops the connection.
 */
#include "ui/audio/ShuttleSFXBehaviour.h"

#include "engine/core/GameObject.h"
#include "minigames/vip/VIPMiniGameManager.h"
#include "ui/audio/AudioController.h"

namespace airport {

void ShuttleSFXBehaviour::Awake() {
  AudioSourceContainer::Awake();
  _shuttle = GetGameObject().GetComponentInParent<ShuttleBehaviour>(true);
  _moving = Record(AudioType::ShuttleMoving);
  _idle = Record(AudioType::ShuttleIdle);
  FollowVolume(_moving.Get());
  FollowVolume(_idle.Get());
}

void ShuttleSFXBehaviour::OnEnable() {
  if (ShuttleBehaviour* shuttle = _shuttle.Get())
    _statusUpdated = shuttle->OnShuttleStatusUpdated.Add(*this, &ShuttleSFXBehaviour::PlaySound);
}

void ShuttleSFXBehaviour::OnDisable() { _statusUpdated.Disconnect(); }

void ShuttleSFXBehaviour::PlaySound(ShuttleStatus shuttleStatus) {
  engine::AudioSource* source = AudioSource();
  if (source == nullptr) return;
  const AudioInformation* record = nullptr;
  // Moving wins whether or not a drive runs. For another status InProgress is read at the moment
  // of the event, so a later change of that flag alone changes no sound.
  if (shuttleStatus == ShuttleStatus::Moving) {
    record = _moving.Get();
  } else if (VIPMiniGameManager::InProgress) {
    record = _idle.Get();
  } else {
    StopSound();
    return;
  }
  // With no record the source is left as it was.
  if (record != nullptr) AudioController::BlendClip(*source, record->clip, record->Volume(), record->pitch);
}

void ShuttleSFXBehaviour::StopSound() {
  if (engine::AudioSource* source = AudioSource()) AudioController::StopInstant(*source);
}

}  // namespace airport
