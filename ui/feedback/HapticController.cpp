/*
 * Plays haptic presets as single impacts, as an endless pulse or as a counted series. Each way in
 * checks CheckHapticAvailability first, and the two repeating routines check it again every frame,
 * so switching haptics off ends them. The endless pulse is steered by shared static state: its
 * routine id, its running flag and its interval. With no current world, nothing plays.
 */
#include "ui/feedback/HapticController.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "foundation/startup/GeneralEngineDataUtility.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"

namespace airport {

namespace {

engine::Haptics* RunningHaptics() {
  engine::World* world = engine::World::Current();
  return world != nullptr ? &engine::Haptics::Of(*world) : nullptr;
}

void Pulse(engine::HapticPreset preset, bool setFallback) {
  engine::Haptics* haptics = RunningHaptics();
  if (haptics == nullptr) return;
  haptics->Stop();
  // Single impacts and counted pulses set the fallback too; the endless pulse leaves it as it
  // stands.
  if (setFallback) haptics->SetFallbackPreset(preset);
  haptics->Play(preset);
}

engine::Routine EndlessPulse(engine::HapticPreset preset) {
  // Starting at 0 makes the first pulse come as soon as a frame with time in it has passed, not
  // after a whole interval.
  float countdown = 0;
  while (HapticController::IsEndlessHapticPlaying() && HapticController::CheckHapticAvailability()) {
    countdown -= GeneralEngineDataUtility::DeltaTime;
    co_yield engine::EndOfFrame();
    if (countdown < 0) {
      // Read anew at each pulse, so a changed interval applies from the next pulse on and doesn't
      // shorten the wait under way.
      countdown = HapticController::ContinuousInterval();
      Pulse(preset, false);
    }
  }
}

engine::Routine CountedPulse(engine::HapticPreset preset, std::int32_t amount, float interval) {
  // Unlike the endless pulse, this waits one interval before the first pulse.
  float countdown = interval;
  while (amount > 0 && HapticController::CheckHapticAvailability()) {
    countdown -= GeneralEngineDataUtility::DeltaTime;
    co_yield engine::EndOfFrame();
    if (countdown < 0) {
      --amount;
      // The overshoot isn't carried over: with an interval of 0.1 and frames of 0.03 the countdown
      // runs 0.07, 0.04, 0.01, -0.02, so pulses come every fourth frame, 0.12 s apart.
      countdown = interval;
      Pulse(preset, true);
    }
  }
}

engine::RoutineId StartOnWorld(engine::Routine routine) {
  engine::World* world = engine::World::Current();
  if (world == nullptr) return {};
  return world->Routines().Start(std::move(routine), world->Life());
}

}  // namespace

bool HapticController::CheckHapticAvailability() {
  // Without loaded statistics (a scene started on its own) the player's switch is unknown: no haptics.
  return PlayerStats::HasStat("HapticEnabled") && PlayerData::Instance().HapticEnabled();
}

void HapticController::PlayImpact(engine::HapticPreset preset) {
  if (CheckHapticAvailability()) Pulse(preset, true);
}

void HapticController::StartSoftHaptic() { PlayImpact(engine::HapticPreset::SoftImpact); }
void HapticController::StartLightHaptic() { PlayImpact(engine::HapticPreset::LightImpact); }
void HapticController::StartMediumHaptic() { PlayImpact(engine::HapticPreset::MediumImpact); }
void HapticController::StartHardHaptic() { PlayImpact(engine::HapticPreset::HeavyImpact); }

void HapticController::StartCustomEndlessHaptic(engine::HapticPreset preset, float interval) {
  if (!CheckHapticAvailability()) return;
  // One endless pulse at a time: the new one replaces the running one.
  if (engine::World* world = engine::World::Current()) world->Routines().Stop(_customEndlessHaptic);
  // Interval and flag are set before the start, since the routine depends on both.
  _continiousInterval = interval;
  _customEndlessHapticIsPerforming = true;
  _customEndlessHaptic = StartOnWorld(EndlessPulse(preset).WithKind("HapticController.EndlessPulse"));
}

void HapticController::StopCustomEndlessHaptic() {
  // Cleared even when no routine id is held, so the flag can't stay set after a start that found
  // no world.
  _customEndlessHapticIsPerforming = false;
  if (_customEndlessHaptic.IsNone()) return;
  if (engine::World* world = engine::World::Current()) world->Routines().Stop(_customEndlessHaptic);
  _customEndlessHaptic = {};
}

void HapticController::ChangeInterval(float newVal) { _continiousInterval = newVal; }

// The id is dropped, so StopCustomEndlessHaptic doesn't end a series, and several may run at once.
// An amount of 0 or less plays nothing.
void HapticController::StartCustomContiniousHaptic(engine::HapticPreset preset, std::int32_t amount, float interval) {
  if (!CheckHapticAvailability()) return;
  (void)StartOnWorld(CountedPulse(preset, amount, interval).WithKind("HapticController.CountedPulse"));
}

// Silences what is playing now; a pulse routine still running will play again at its next turn.
void HapticController::ResetHaptics() {
  if (engine::Haptics* haptics = RunningHaptics()) haptics->Stop();
}

}  // namespace airport
