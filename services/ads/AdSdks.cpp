// Finds the world's simulated SDKs, adding them to a world that has none so a headless run completes its ads.
#include "services/ads/AdSdks.h"

#include "engine/core/World.h"
#include "engine/sdk/SimulatedSdks.h"

namespace airport::AdSdks {
namespace {

engine::SimulatedSdks* TheSdks() {
  engine::World* world = engine::World::Current();
  if (world == nullptr) return nullptr;
  if (auto* sdks = world->GetSystem<engine::SimulatedSdks>()) return sdks;
  return &world->AddSystem<engine::SimulatedSdks>();
}

}  // namespace

engine::AdsMediationSdk* Mediation() {
  engine::SimulatedSdks* sdks = TheSdks();
  return sdks != nullptr ? &sdks->Ads() : nullptr;
}

engine::ConsentSdk* Consent() {
  engine::SimulatedSdks* sdks = TheSdks();
  return sdks != nullptr ? &sdks->Consent() : nullptr;
}

}  // namespace airport::AdSdks
