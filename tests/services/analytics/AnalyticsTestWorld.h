// A services test run with the analytics hub, the connectors, the revenue tracker and the simulated SDKs.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/net/Ping.h"
#include "engine/sdk/SimulatedSdks.h"
#include "services/analytics/AnalyticsRun.h"
#include "services/analytics/QorAnalyticsController.h"
#include "services/analytics/QorFirebaseController.h"
#include "services/attribution/QorGMAppsFlyerController.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmController.h"
#include "services/revenue/QorvaneRevenueTrackerController.h"
#include "services/social/QorFacebookController.h"
#include "tests/services/ads/AdTestWorld.h"
#include "tests/support/loopback/LoopbackServer.h"
#include "ui/navigation/ContentManagerBase.h"

namespace airport::test {

/// A loopback game-management server and the run settings that point at it.
class GmServer {
 public:
  explicit GmServer(loopback::ServerDef def = {}) : server_(std::move(def)) { EXPECT_TRUE(server_.Start()); }
  [[nodiscard]] RunDef Def(RunDef def = {}) const {
    QorGmServerSettings settings;
    settings.baseUrl = server_.BaseUrl();
    settings.gameId = 7;
    def.server = settings;
    return def;
  }
  loopback::Server& server() { return server_; }

 private:
  loopback::Server server_;
};

/// One run of the game on one install with the ads layer, its analytics destinations and pings
/// that answer in 20 ms. Every static of the services SDK starts fresh.
class AnalyticsWorld {
 public:
  explicit AnalyticsWorld(const InstallFolder& install, RunDef def = {}, engine::SimulatedSdksDef sdks = {})
      : run_(install, std::move(def), std::move(sdks)) {
    Reset();
    pings_ = &world().AddSystem<engine::PingService>();
    pings_->Script(engine::PingScript{false, 20});
  }
  ~AnalyticsWorld() { Reset(); }
  AnalyticsWorld(const AnalyticsWorld&) = delete;
  AnalyticsWorld& operator=(const AnalyticsWorld&) = delete;

  AdRun& ads() { return run_; }
  GmRun& gm() { return run_.gm(); }
  engine::World& world() { return run_.world(); }
  engine::SimulatedSdks& sdks() { return run_.sdks(); }
  engine::PingService& pings() { return *pings_; }

  /// The game-management controller (starts next frame, handshake with the run's server).
  void AddGm() { gm().AddController<QorGmController>(); }
  /// Runs until the handshake succeeded.
  void Handshake() { ASSERT_TRUE(RunUntil([] { return QorGm::IsInitialized(); }, 10)); }
  QorAnalyticsController& AddHub() { return world().CreateGameObject("Analytics").AddComponent<QorAnalyticsController>(); }
  QorGMAppsFlyerController& AddAttribution() {
    return world().CreateGameObject("AppsFlyer").AddComponent<QorGMAppsFlyerController>();
  }
  QorvaneRevenueTrackerController& AddRevenueTracker(
      const std::function<void(QorvaneRevenueTrackerController&)>& configure = {}) {
    engine::GameObject& go = world().CreateGameObject("RevenueTracker");
    go.SetActive(false);
    auto& tracker = go.AddComponent<QorvaneRevenueTrackerController>();
    if (configure) configure(tracker);
    go.SetActive(true);
    return tracker;
  }
  /// The static connectors as the game starts them.
  static void StartStaticConnectors() {
    QorFacebookController::Initialize();
    QorFirebaseController::Initialize();
  }
  /// Ads with a saved consent, started; waits until they are initialised.
  void StartAds() {
    run_.GiveSavedConsent();
    run_.AddAds();
    ASSERT_TRUE(RunUntil([&] { return run_.ad().IsInitialized(); }, 2));
  }

  void Step() { run_.Step(); }
  void RunFor(double seconds) { run_.RunFor(seconds); }
  bool RunUntil(const std::function<bool()>& pred, double seconds) { return run_.RunUntil(pred, seconds); }

  /// "name(arg, ...)" of the SDK's calls since the last ClearCalls.
  std::vector<std::string> Lines(const std::string& sdk) { return sdks().Calls().Lines(sdk); }
  int Count(const std::string& sdk, const std::string& name) { return sdks().Calls().Count(sdk, name); }
  /// How many calls of `sdk` name `event` first.
  int EventCount(const std::string& sdk, const std::string& event) {
    int n = 0;
    for (const engine::SdkCall& c : sdks().Calls().Calls(sdk)) n += !c.args.empty() && c.args[0] == event ? 1 : 0;
    return n;
  }
  void ClearCalls() { sdks().Calls().Clear(); }
  bool Logged(const std::string& text) { return run_.Logged(text); }

 private:
  static void Reset() {
    AnalyticsRun::ResetAll();
    ContentManagerBase::ResetStatics();
  }

  AdRun run_;
  engine::PingService* pings_ = nullptr;
};

}  // namespace airport::test
