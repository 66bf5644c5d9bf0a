// Finds the world's simulated SDKs, adding them to a world that has none so a headless run completes.
#include "services/analytics/ConnectorSdks.h"

#include "engine/core/World.h"
#include "engine/sdk/SimulatedSdks.h"

namespace airport::ConnectorSdks {
namespace {

// One system serves all the getters below, so whichever is called first adds it and the later ones
// find the same object. The world owns it, and the pointer is good only as long as that world.
engine::SimulatedSdks* TheSdks() {
  engine::World* world = engine::World::Current();
  if (world == nullptr) return nullptr;
  if (auto* sdks = world->GetSystem<engine::SimulatedSdks>()) return sdks;
  engine::SimulatedSdksDef def;
  // The new SDKs follow the world's own choice about recording calls, so adding them late does not
  // change what a run records.
  def.recordCalls = world->RecordsCalls();
  return &world->AddSystem<engine::SimulatedSdks>(std::move(def));
}

// Turns the getter's reference into a pointer so that a missing world can be told as null. Callers
// name Sdk, while Get is deduced from the lambda; the lambda is not run when there is no world.
template <class Sdk, class Get>
Sdk* From(Get get) {
  engine::SimulatedSdks* sdks = TheSdks();
  return sdks != nullptr ? &get(*sdks) : nullptr;
}

}  // namespace

// This and the getters below differ only in the member they pick. Any of them may add a system to
// the world, so even a call that just tests for null can have that effect.
engine::AttributionSdk* Attribution() {
  return From<engine::AttributionSdk>(
      [](engine::SimulatedSdks& s) -> engine::AttributionSdk& { return s.Attribution(); });
}
engine::SocialSdk* Social() {
  return From<engine::SocialSdk>([](engine::SimulatedSdks& s) -> engine::SocialSdk& { return s.Social(); });
}
engine::AnalyticsBackendSdk* AnalyticsBackend() {
  return From<engine::AnalyticsBackendSdk>(
      [](engine::SimulatedSdks& s) -> engine::AnalyticsBackendSdk& { return s.AnalyticsBackend(); });
}
engine::CrashReporterSdk* CrashReporter() {
  return From<engine::CrashReporterSdk>(
      [](engine::SimulatedSdks& s) -> engine::CrashReporterSdk& { return s.CrashReporter(); });
}
engine::EngineAnalyticsSdk* EngineAnalytics() {
  return From<engine::EngineAnalyticsSdk>(
      [](engine::SimulatedSdks& s) -> engine::EngineAnalyticsSdk& { return s.EngineAnalytics(); });
}
engine::GameAnalyticsSdk* GameAnalytics() {
  return From<engine::GameAnalyticsSdk>(
      [](engine::SimulatedSdks& s) -> engine::GameAnalyticsSdk& { return s.GameAnalytics(); });
}
engine::StoreReviewSdk* StoreReview() {
  return From<engine::StoreReviewSdk>(
      [](engine::SimulatedSdks& s) -> engine::StoreReviewSdk& { return s.StoreReview(); });
}

}  // namespace airport::ConnectorSdks
