// Base of every sound component: the audio source it plays on, its mute group and its record type.
#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "ui/audio/AudioType.h"

namespace airport {

class AudioInformation;

/// Its source is the first audio source on the same object, taken when the component is created;
/// every operation does nothing without one. When it starts it mutes the source from the player's
/// saved switch of its group (muted while no statistics are loaded) and joins the audio manager's
/// sounds, so the switches and the silence of full-screen ads reach it, also when it starts after
/// the manager (a level loaded by travel).
class AudioSourceContainer : public engine::Component {
 public:
  /// The source on this object; null when there is none.
  [[nodiscard]] engine::AudioSource* AudioSource() const { return _audioSource.Get(); }
  [[nodiscard]] AudioGroup GetAudioGroup() const { return _audioGroup; }
  [[nodiscard]] AudioType GetAudioType() const { return _audioType; }

  /// Mutes (true) or unmutes the source.
  void ToggleAudio(bool status);
  /// The record's clip, volume and pitch onto the source.
  void SetInformation(const AudioInformation& info);
  /// The source's volume, at once.
  void SetVolume(float volume);

  /// The creation step: takes the source.
  void Awake() override;
  /// The start step: the group's saved mute, and joining the manager.
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

  AudioGroup _audioGroup = AudioGroup::Environment;
  /// The record of the sounds whose record the content chooses (the footsteps).
  AudioType _audioType = AudioType::None;

 protected:
  AudioSourceContainer() = default;
  AudioSourceContainer(const AudioSourceContainer& other)
      : engine::Component(other), _audioGroup(other._audioGroup), _audioType(other._audioType) {}

  /// The catalogue's record of `type`; null (the manager logs it) when the catalogue or the
  /// record is missing.
  [[nodiscard]] static AudioInformation* Record(AudioType type);
  /// SetVolume follows the record's volume from now on (once per record and component).
  void FollowVolume(AudioInformation* record);
  /// Play: the record's clip onto the source, then AudioController::PlayInstant at the record's
  /// volume and pitch (a playing sound is cut). Nothing without a record or a source.
  void PlayRecord(const AudioInformation* record);
  /// Restart: AudioController::StopInstant, SetInformation(record), then PlayInstant at the
  /// source's resulting volume and pitch. Nothing without a record or a source.
  void RestartRecord(const AudioInformation* record);

 private:
  engine::Handle<engine::AudioSource> _audioSource;
  std::vector<engine::ScopedConnection> _volumeFollows;
  std::vector<const AudioInformation*> _followedRecords;
};

}  // namespace airport
