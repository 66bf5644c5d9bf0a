// The outside analytics, attribution, social, review SDKs as the connectors reach them through the running world.
#pragma once

namespace engine {
class AttributionSdk;
class SocialSdk;
class AnalyticsBackendSdk;
class CrashReporterSdk;
class EngineAnalyticsSdk;
class GameAnalyticsSdk;
class StoreReviewSdk;
}  // namespace engine

namespace airport::ConnectorSdks {

// Each answers the running world's SDK (its simulated SDKs, added when the world has none), or
// null when no world runs. Looked up at each use: never keep one across worlds.
[[nodiscard]] engine::AttributionSdk* Attribution();
[[nodiscard]] engine::SocialSdk* Social();
[[nodiscard]] engine::AnalyticsBackendSdk* AnalyticsBackend();
[[nodiscard]] engine::CrashReporterSdk* CrashReporter();
[[nodiscard]] engine::EngineAnalyticsSdk* EngineAnalytics();
[[nodiscard]] engine::GameAnalyticsSdk* GameAnalytics();
[[nodiscard]] engine::StoreReviewSdk* StoreReview();

}  // namespace airport::ConnectorSdks
