/*
 * Plays a ticker of rising pitch during a payment and a pop when a building is activated, driven
 * by three static buy-zone events. The spent event starts Ticker under this component's own key,
 * the complete event clears the flag that Ticker checks, and the pop plays directly. Ticker and
 * pop both write the pitch of the one shared record, so each affects what the other leaves behind.
 * Awake has to come first, as it sets the key and the pitch to return to.
 */
#include "ui/audio/TicketSpentSFXBehaviour.h"

#include "characters/buyzones/BuildingContainer.h"
#include "engine/core/World.h"
#include "foundation/routines/CoroutineController.h"
#include "foundation/startup/GeneralEngineDataUtility.h"
#include "ui/audio/AudioController.h"

namespace airport {

void TicketSpentSFXBehaviour::Awake() {
  AudioSourceContainer::Awake();
  _ticketSpentInfo = Record(AudioType::TicketSpentSfx);
  FollowVolume(_ticketSpentInfo.Get());
  AudioInformation* record = _ticketSpentInfo.Get();
  if (engine::AudioSource* source = AudioSource()) {
    if (record != nullptr) source->SetClip(record->clip);
    source->SetLoop(false);
  }
  // Takes whatever pitch the shared record holds at this moment; ResetPitch returns to that value.
  if (record != nullptr) _initialPitch = record->pitch;
  // The new GUID keeps one component from finding or stopping another's ticker in
  // CoroutineController.
  _ticketSpentRoutineKey = "_ticketSpentRoutineKey" + GetWorld().NewGuid();
}

void TicketSpentSFXBehaviour::OnEnable() {
  BuildingContainer::OnTicketSpent.Add(*this, &TicketSpentSFXBehaviour::PlayTicketSpentSound);
  BuildingContainer::OnTicketSpentComplete.Add(*this, &TicketSpentSFXBehaviour::StopTicketSpentSound);
  BuildingContainer::OnBuildingActivated.Add(*this, &TicketSpentSFXBehaviour::PlayBuildingPop);
}

void TicketSpentSFXBehaviour::OnDisable() {
  BuildingContainer::OnTicketSpent.Remove(*this, &TicketSpentSFXBehaviour::PlayTicketSpentSound);
  BuildingContainer::OnTicketSpentComplete.Remove(*this, &TicketSpentSFXBehaviour::StopTicketSpentSound);
  BuildingContainer::OnBuildingActivated.Remove(*this, &TicketSpentSFXBehaviour::PlayBuildingPop);
}

void TicketSpentSFXBehaviour::PlayTicketSpentSound() {
  // Set before the routine starts, because Ticker ends at its first check when the flag is false.
  _customEndlessTicketSoundisPlaying = true;
  if (CoroutineController::IsCoroutineRunning(_ticketSpentRoutineKey)) {
    CoroutineController::StopCoroutine(_ticketSpentRoutineKey);  // the pitch goes on from where it is
  } else {
    ResetPitch();
  }
  // Each call begins a fresh countdown, so the first tick comes a full interval after the latest
  // call.
  CoroutineController::StartCoroutine(Ticker(engine::Handle<TicketSpentSFXBehaviour>(this)), _ticketSpentRoutineKey);
}

// Only the flag changes here, so IsTicking turns false at once while the routine may still be
// registered under its key until its next check.
void TicketSpentSFXBehaviour::StopTicketSpentSound() { _customEndlessTicketSoundisPlaying = false; }

void TicketSpentSFXBehaviour::PlayBuildingPop() {
  AudioInformation* record = _ticketSpentInfo.Get();
  engine::AudioSource* source = AudioSource();
  if (record == nullptr || source == nullptr) return;
  record->pitch = kBuildingPopPitch;
  source->SetClip(record->clip);
  AudioController::PlayInstant(*source, record->Volume(), kBuildingPopPitch);
}

void TicketSpentSFXBehaviour::ResetPitch() {
  if (AudioInformation* record = _ticketSpentInfo.Get()) record->pitch = _initialPitch;
}

engine::Routine TicketSpentSFXBehaviour::Ticker(engine::Handle<TicketSpentSFXBehaviour> self) {
  TicketSpentSFXBehaviour* sound = self.Get();
  if (sound == nullptr) co_return;
  float countdown = sound->_continiousInterval;
  for (;;) {
    sound = self.Get();
    if (sound == nullptr || !sound->_customEndlessTicketSoundisPlaying) co_return;
    // With an interval of 0.15 s and a delta of 0.02 s the countdown is 0.01 after seven frames
    // and -0.01 after the eighth, which ticks. The overshoot is dropped at the reset, not carried
    // into the next interval.
    countdown -= GeneralEngineDataUtility::DeltaTime;
    co_yield engine::EndOfFrame();
    sound = self.Get();
    // A step that finds the payment stopped ends without a tick (the pop may have just played).
    if (sound == nullptr || !sound->_customEndlessTicketSoundisPlaying) co_return;
    if (countdown >= 0) continue;
    countdown = sound->_continiousInterval;
    AudioInformation* record = sound->_ticketSpentInfo.Get();
    engine::AudioSource* source = sound->AudioSource();
    if (record == nullptr || source == nullptr) continue;
    AudioController::StopInstant(*source);
    AudioController::PlayInstant(*source, record->Volume(), record->pitch);
    // Raised after playing, so the first tick sounds at the starting pitch. From 1.0 in steps of
    // 0.02, about 50 ticks reach the default limit of 2.0.
    if (record->pitch < sound->_maxPitch) record->pitch += sound->_pitchIncrement;
  }
}

// Only the three tuning values are visited; the initial pitch, the flag and the key are runtime
// state.
void TicketSpentSFXBehaviour::VisitFields(engine::FieldVisitor& v) {
  AudioSourceContainer::VisitFields(v);
  engine::Field(v, "_pitchIncrement", _pitchIncrement);
  engine::Field(v, "_maxPitch", _maxPitch);
  engine::Field(v, "_continiousInterval", _continiousInterval);
}

}  // namespace airport
