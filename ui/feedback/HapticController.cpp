#include "ui/feedback/HapticController.h"

#include "engine/core/World.h"
#include "engine/haptics/Haptics.h"
#include "playerdata/PlayerData.h"

namespace airport {

namespace {
void PlayOnce(engine::HapticPreset preset) {
  engine::World* world = engine::World::Current();
  if (world == nullptr || !PlayerData::Instance().HapticEnabled()) return;
  engine::Haptics& haptics = engine::Haptics::Of(*world);
  haptics.Stop();
  haptics.Play(preset);
}
}  // namespace

void HapticController::StartMediumHaptic() { PlayOnce(engine::HapticPreset::MediumImpact); }
void HapticController::StartHardHaptic() { PlayOnce(engine::HapticPreset::HeavyImpact); }

}  // namespace airport
