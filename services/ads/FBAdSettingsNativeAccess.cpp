/*
 * Forwards the advertiser-tracking flag to the simulated social SDK on an iPhone, where a missing
 * world or missing SDK system makes the call do nothing; any other platform only gets the same log
 * line twice.
 */
#include "services/ads/FBAdSettingsNativeAccess.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sdk/SimulatedSdks.h"
#include "services/gm/GmPlatform.h"

namespace airport {

void FBAdSettingsNativeAccess::SetAdvertiserTrackingEnabled(bool value) {
  if (GmPlatform::Platform() == GmPlatform::Kind::IPhone) {
    engine::World* world = engine::World::Current();
    if (engine::SimulatedSdks* sdks = world != nullptr ? world->GetSystem<engine::SimulatedSdks>() : nullptr)
      sdks->Social().SetAdvertiserTrackingEnabled(value);
    return;
  }
  engine::Debug::Log("This method only works on real iOS device.");
  engine::Debug::Log("This method only works on real iOS device.");
}

}  // namespace airport
