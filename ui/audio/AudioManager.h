// The sound catalogue and the mute switches of music and sound effects, and the silence around full-screen ads.
#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "foundation/connectivity/AdFormat.h"
#include "foundation/singletons/SingletonBehaviour.h"
#include "services/ads/AdResults.h"
#include "ui/audio/AudioInformation.h"
#include "ui/audio/AudioSourceContainer.h"

namespace airport {

/// A main-scene singleton. When it starts it gathers every sound component of the loaded scenes
/// (inactive ones too); a sound component that starts later joins it then. A source's mute is the
/// product of the remote system switch (applied at the start through the player's switches it
/// writes), the player's saved switch and the silence of a full-screen ad (from its AdStarted to
/// its AdFinished; banners raise neither). Main thread only.
class AudioManager final : public SingletonBehaviour<AudioManager> {
  ENGINE_COMPONENT(AudioManager, "AudioManager")

 public:
  AudioManager() = default;
  AudioManager(const AudioManager& other) : SingletonBehaviour(other), _audioInformations(other._audioInformations) {}

  /// The first record of the catalogue with that type; null, with the error "Audio Type not
  /// found! Type: <name>", when there is none.
  [[nodiscard]] AudioInformation* GetAudioInformationWithType(AudioType pAudioType) const;

  /// The player's music switch: saves `PlayerData.IsMusicMuted` = status and mutes (or unmutes)
  /// every gathered Music sound that has a source.
  void MuteMusic(bool status);
  /// The same with `PlayerData.IsSFXMuted` and the Environment sounds.
  void MuteSound(bool status);
  /// Silences (true) or restores the groups whose system is on and which the player has not
  /// muted; music also pauses (or resumes) the audio listener.
  void MuteAll(bool status);
  /// The ads facade's handlers: every format but the banner silences, and restores when it ends.
  void DisableAll(AdFormat adFormat);
  void EnableAll(AdFormat adFormat, AdUserResult adUserResult);

  /// Takes in a sound component that started after the manager (nothing when it is in already).
  void Register(AudioSourceContainer& sound);
  /// The gathered sound components that are still alive, in gathering order.
  [[nodiscard]] const std::vector<engine::Handle<AudioSourceContainer>>& AudioBehaviours() const {
    return _audioBehaviours;
  }
  /// The gathering ran (the manager started).
  [[nodiscard]] bool HasStarted() const { return _started; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  /// The catalogue, in lookup order; level content.
  std::vector<engine::Handle<AudioInformation>> _audioInformations;

 protected:
  void OnAwake() override {}

 private:
  void MuteGroup(AudioGroup group, bool status);

  std::vector<engine::Handle<AudioSourceContainer>> _audioBehaviours;
  bool _started = false;
};

}  // namespace airport
