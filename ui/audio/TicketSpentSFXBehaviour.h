// The rising ticker heard while the player pays into a building, and the pop when it opens.
#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "ui/audio/AudioInformation.h"
#include "ui/audio/AudioSourceContainer.h"

namespace airport {

/// While enabled it follows the buy zones: a payment starts the ticker, which plays the
/// TicketSpentSfx record every `_continiousInterval` seconds of game time and raises the record's
/// pitch by `_pitchIncrement` after each tick while the pitch is below `_maxPitch` (so it may pass
/// it by less than one increment); a stop ends it at its next step. The pitch lives on the shared
/// record: a new payment starts again from the pitch the record had when this component was made,
/// unless the ticker still runs; the building's pop leaves it at 1.2, which the player's collect
/// sound hears too.
class TicketSpentSFXBehaviour final : public AudioSourceContainer {
  ENGINE_COMPONENT(TicketSpentSFXBehaviour, "TicketSpentSFXBehaviour")

 public:
  TicketSpentSFXBehaviour() = default;
  TicketSpentSFXBehaviour(const TicketSpentSFXBehaviour& other)
      : AudioSourceContainer(other),
        _pitchIncrement(other._pitchIncrement),
        _maxPitch(other._maxPitch),
        _continiousInterval(other._continiousInterval) {}

  /// The pitch of the pop.
  static constexpr float kBuildingPopPitch = 1.2f;

  /// A payment begins.
  void PlayTicketSpentSound();
  /// The payment stopped.
  void StopTicketSpentSound();
  /// The building is paid and opens: the record's pitch becomes 1.2 and it plays at once.
  void PlayBuildingPop();
  /// The record's pitch back to the one it had when this component was made.
  void ResetPitch();

  [[nodiscard]] bool IsTicking() const { return _customEndlessTicketSoundisPlaying; }
  [[nodiscard]] const std::string& RoutineKey() const { return _ticketSpentRoutineKey; }

  /// Sets the clip, looping off, the initial pitch and the routine key.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  float _pitchIncrement = 0.02f;
  float _maxPitch = 2.0f;
  float _continiousInterval = 0.15f;

 private:
  static engine::Routine Ticker(engine::Handle<TicketSpentSFXBehaviour> self);

  engine::Handle<AudioInformation> _ticketSpentInfo;
  float _initialPitch = 1;
  bool _customEndlessTicketSoundisPlaying = false;
  std::string _ticketSpentRoutineKey;
};

}  // namespace airport
