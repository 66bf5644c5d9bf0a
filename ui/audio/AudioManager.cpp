/*
 * Keeps a list of the sound components and turns every mute decision into one pass over it by
 * group. Start fills the list, applies the system switches and, on a first run, the default player
 * switches; sounds that start afterwards add themselves through Register. The player's switches
 * are saved and then applied, whereas the silence of an ad reaches the sources without being
 * saved, so the player's choice is still there to restore from when the ad ends.
 */
#include "ui/audio/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"
#include "services/ads/QorAdController.h"

namespace airport {

namespace {

// Without loaded statistics (a scene started on its own) the player's switches are neither read
// nor saved.
bool StatsLoaded() { return PlayerStats::HasStat("IsMusicMuted") && PlayerStats::HasStat("IsSFXMuted"); }

// Unloaded statistics count as muted, which makes MuteAll leave the sources alone; they were muted
// by their own start in that case.
bool MusicMutedByPlayer() { return !StatsLoaded() || PlayerData::Instance().IsMusicMuted(); }
bool SoundMutedByPlayer() { return !StatsLoaded() || PlayerData::Instance().IsSFXMuted(); }

}  // namespace

AudioInformation* AudioManager::GetAudioInformationWithType(AudioType pAudioType) const {
  // Dead handles are skipped, and a second record of the same type is never reached.
  for (const engine::Handle<AudioInformation>& record : _audioInformations)
    if (AudioInformation* info = record.Get(); info != nullptr && info->audioType == pAudioType) return info;
  engine::Debug::LogError("Audio Type not found! Type: " + AudioTypeName(pAudioType));
  return nullptr;
}

// Touches only the sources and not the saved switch, which is why MuteAll goes through here and
// not through MuteMusic or MuteSound.
void AudioManager::MuteGroup(AudioGroup group, bool status) {
  for (const engine::Handle<AudioSourceContainer>& handle : _audioBehaviours) {
    AudioSourceContainer* sound = handle.Get();
    if (sound != nullptr && sound->GetAudioGroup() == group && sound->AudioSource() != nullptr)
      sound->ToggleAudio(status);
  }
}

void AudioManager::MuteMusic(bool status) {
  // Saving matters beyond the current sounds: one that starts later reads this switch to set its
  // own mute.
  if (StatsLoaded()) PlayerData::Instance().SetIsMusicMuted(status);
  MuteGroup(AudioGroup::Music, status);
}

void AudioManager::MuteSound(bool status) {
  if (StatsLoaded()) PlayerData::Instance().SetIsSFXMuted(status);
  MuteGroup(AudioGroup::Environment, status);
}

void AudioManager::MuteAll(bool status) {
  // A group the player muted is skipped in both directions; otherwise the end of an ad would
  // unmute it. With music muted and effects on, only the Environment sounds change and the
  // listener is left as it is.
  if (GameConfig::MusicSystemEnabled() && !MusicMutedByPlayer()) {
    engine::AudioSystem::Of(GetWorld()).SetListenerPaused(status);
    MuteGroup(AudioGroup::Music, status);
  }
  if (GameConfig::SoundSystemEnabled() && !SoundMutedByPlayer()) MuteGroup(AudioGroup::Environment, status);
}

void AudioManager::DisableAll(AdFormat adFormat) {
  if (adFormat != AdFormat::Banner) MuteAll(true);
}

void AudioManager::EnableAll(AdFormat adFormat, AdUserResult adUserResult) {
  (void)adUserResult;
  if (adFormat != AdFormat::Banner) MuteAll(false);
}

void AudioManager::Register(AudioSourceContainer& sound) {
  // Sounds destroyed with their level leave dead handles, which are dropped here so that the list
  // does not grow with each level loaded.
  std::erase_if(_audioBehaviours, [](const engine::Handle<AudioSourceContainer>& h) { return h.Get() == nullptr; });
  for (const engine::Handle<AudioSourceContainer>& h : _audioBehaviours)
    if (h.Get() == &sound) return;
  _audioBehaviours.emplace_back(&sound);
}

void AudioManager::Start() {
  for (AudioSourceContainer* sound : GetWorld().FindObjectsOfType<AudioSourceContainer>(true)) Register(*sound);
  // From here on a starting sound registers itself; earlier ones relied on the search above.
  _started = true;
  GameConfig::SetMusicSystemEnabledPrefs(GameConfig::MusicSystemEnabled());
  if (!GameConfig::MusicSystemEnabled()) MuteMusic(true);
  if (!GameConfig::SoundSystemEnabled()) MuteSound(true);
  // The defaults are written once, and the flag keeps later starts from overwriting the player's
  // choice. A music default of true stores IsMusicMuted as false, and MuteMusic(false) then
  // unmutes the gathered sounds.
  if (StatsLoaded() && !PlayerData::Instance().SoundInitialized()) {
    PlayerData& data = PlayerData::Instance();
    data.SetSoundInitialized(true);
    data.SetIsMusicMuted(!GameConfig::MusicSystemDefaultValue());
    MuteMusic(data.IsMusicMuted());
    data.SetIsSFXMuted(!GameConfig::SoundSystemDefaultValue());
    MuteSound(data.IsSFXMuted());
  }
}

void AudioManager::OnEnable() {
  QorAdController::AdStarted.Add(*this, &AudioManager::DisableAll);
  QorAdController::AdFinished.Add(*this, &AudioManager::EnableAll);
}

// Mirrors OnEnable, so that enabling the manager again does not leave a handler added twice.
void AudioManager::OnDisable() {
  QorAdController::AdStarted.Remove(*this, &AudioManager::DisableAll);
  QorAdController::AdFinished.Remove(*this, &AudioManager::EnableAll);
}

void AudioManager::VisitFields(engine::FieldVisitor& v) {
  SingletonBehaviour::VisitFields(v);
  // Only the catalogue comes from content; the list of sounds is rebuilt by Start.
  engine::Field(v, "_audioInformations", _audioInformations);
}

}  // namespace airport
