#include "ui/feedback/HapticController.h"

#include "engine/core/World.h"
#include "engine/haptics/Haptics.h"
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

}  // namespace airport
