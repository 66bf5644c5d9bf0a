#include "ui/feedback/HapticController.h"

#include "engine/core/World.h"
#include "engine/haptics/Haptics.h"
#include "engine/tween/TweenSystem.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"

namespace airport {

namespace {
void PlayOnce(engine::HapticPreset preset) {
  engine::World* world = engine::World::Current();
  // Without loaded statistics (a scene started on its own) the player's switch is unknown: no haptics.
  if (world == nullptr || !PlayerStats::HasStat("HapticEnabled") || !PlayerData::Instance().HapticEnabled()) return;
  engine::Haptics& haptics = engine::Haptics::Of(*world);
  haptics.Stop();
  haptics.Play(preset);
}
}  // namespace

void HapticController::StartMediumHaptic() { PlayOnce(engine::HapticPreset::MediumImpact); }
void HapticController::StartHardHaptic() { PlayOnce(engine::HapticPreset::HeavyImpact); }

void HapticController::StartCustomEndlessHaptic(engine::HapticPreset preset, float interval) {
  StopCustomEndlessHaptic();
  engine::World* world = engine::World::Current();
  if (world == nullptr || interval <= 0) return;
  PlayOnce(preset);
  _endless = engine::TweenSystem::Of(*world)
                 .DelayedCall(
                     interval, [preset] { PlayOnce(preset); }, engine::TweenClock::Scaled)
                 .SetLoops(-1);
}

void HapticController::StopCustomEndlessHaptic() {
  _endless.Kill();
  _endless = engine::Tween();
}

}  // namespace airport
