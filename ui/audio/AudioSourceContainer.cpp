/*
 * Ties a sound component to its audio source, its group's mute and the catalogue's records. Awake
 * has to run first, since the other operations use the source it finds; Start then sets the mute
 * and joins the manager. Derived sounds look a record up with Record, may follow its volume, and
 * play it through PlayRecord or RestartRecord. Mute and volume are set separately, so playing a
 * record on a muted source does not unmute it.
 */
#include "ui/audio/AudioSourceContainer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"
#include "ui/audio/AudioController.h"
#include "ui/audio/AudioInformation.h"
#include "ui/audio/AudioManager.h"

namespace airport {

void AudioSourceContainer::ToggleAudio(bool status) {
  if (engine::AudioSource* source = AudioSource()) source->SetMute(status);
}

void AudioSourceContainer::SetInformation(const AudioInformation& info) {
  engine::AudioSource* source = AudioSource();
  if (source == nullptr) return;
  source->SetClip(info.clip);
  source->SetVolume(info.Volume());
  source->SetPitch(info.pitch);
}

void AudioSourceContainer::SetVolume(float volume) {
  if (engine::AudioSource* source = AudioSource()) source->SetVolume(volume);
}

void AudioSourceContainer::Awake() { _audioSource = GetGameObject().GetComponent<engine::AudioSource>(); }

void AudioSourceContainer::Start() {
  // Every group other than Music uses the effects switch.
  const char* key = _audioGroup == AudioGroup::Music ? "IsMusicMuted" : "IsSFXMuted";
  bool muted = true;  // nothing is heard while the player's switches are unknown
  // The statistic is checked before PlayerData is asked, so the default of muted stands until the
  // switch can be read.
  if (PlayerStats::HasStat(key))
    muted =
        _audioGroup == AudioGroup::Music ? PlayerData::Instance().IsMusicMuted() : PlayerData::Instance().IsSFXMuted();
  ToggleAudio(muted);
  // A sound that starts after the manager (a level loaded by travel) joins it here; one that
  // starts before is gathered by the manager's own start.
  if (AudioManager* manager = AudioManager::BoundInstance(); manager != nullptr && manager->HasStarted())
    manager->Register(*this);
}

AudioInformation* AudioSourceContainer::Record(AudioType type) {
  AudioManager* manager = AudioManager::Instance();
  return manager != nullptr ? manager->GetAudioInformationWithType(type) : nullptr;
}

void AudioSourceContainer::FollowVolume(AudioInformation* record) {
  if (record == nullptr) return;
  // A second connection to the same record would set the volume twice for each change.
  if (std::find(_followedRecords.begin(), _followedRecords.end(), record) != _followedRecords.end()) return;
  _followedRecords.push_back(record);
  // The connection only reports later changes; the record's present volume reaches the source when
  // the record is played or set.
  _volumeFollows.emplace_back(record->OnVolumeChanged.Add(*this, &AudioSourceContainer::SetVolume));
}

void AudioSourceContainer::PlayRecord(const AudioInformation* record) {
  engine::AudioSource* source = AudioSource();
  if (record == nullptr || source == nullptr) return;
  // The clip has to be in place before PlayInstant, which starts whatever clip the source holds.
  source->SetClip(record->clip);
  AudioController::PlayInstant(*source, record->Volume(), record->pitch);
}

void AudioSourceContainer::RestartRecord(const AudioInformation* record) {
  engine::AudioSource* source = AudioSource();
  if (record == nullptr || source == nullptr) return;
  AudioController::StopInstant(*source);
  SetInformation(*record);
  // Volume and pitch are read back from the source, so they are the values it accepted: a record
  // volume of 1.4 comes back as 1.
  AudioController::PlayInstant(*source, source->Volume(), source->Pitch());
}

void AudioSourceContainer::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  // The source itself is not a content field, because Awake looks it up on the object.
  engine::Field(v, "AudioGroup", _audioGroup);
  engine::Field(v, "AudioType", _audioType);
}

}  // namespace airport
