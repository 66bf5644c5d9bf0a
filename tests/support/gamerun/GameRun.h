// One run of the game for tests: the world on the simulated clock, the simulated SDKs and device,
// the store in the test's folder, and the services and player data started as the program starts them.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/device/Device.h"
#include "engine/net/Ping.h"
#include "engine/net/Reachability.h"
#include "engine/sdk/SimulatedSdks.h"
#include "engine/store/PreferenceStore.h"
#include "services/ads/QorvaneConsentProvider.h"
#include "services/gm/QorGmServerSettings.h"
#include "tests/support/SimWorld.h"
#include "tests/support/TempFolder.h"
#include "tests/support/gamerun/AdTrace.h"
#include "tests/support/loopback/LoopbackServer.h"

namespace engine {
class WebClient;
}

namespace airport {
class QorAd;
class QorAdController;
class QorAnalyticsController;
class QorGMAppsFlyerController;
class QorGmController;
class QorGmSessionReporting;
class QorvaneRevenueTrackerController;
}  // namespace airport

namespace airport::test {

/// The folder of one install (its store file, "prefs.db"); it outlives the runs made on it.
using engine::test::TempFolder;

/// What a run starts with; adjust the defaults.
struct GameRunDef {
  /// The game-management server; none: no server settings in the world (offline).
  std::optional<QorGmServerSettings> server;
  engine::NetworkReachability network = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  engine::DevicePlatform platform = engine::DevicePlatform::Android;
  std::string version = "1.4";
  std::string advertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";
  /// The outside SDKs' simulators (ads, consent, analytics, attribution, store review, ...).
  engine::SimulatedSdksDef sdks;
  /// Connectivity probes: each is done after this many ms of real (unscaled) game time.
  int pingMs = 20;
  /// The world's random stream's seed.
  std::uint64_t randomSeed = engine::WorldDef{}.randomSeed;
  /// How long a store write waits for another connection's lock (ms).
  int storeBusyTimeoutMs = engine::PreferenceStoreDef{}.busyTimeoutMs;
};

/// A loopback game-management server (started; a failed start fails the test) and the run
/// settings that point at it (game id 7, no secret key).
class GameServer {
 public:
  explicit GameServer(loopback::ServerDef def = {});
  /// `def` with the server settings of this server.
  [[nodiscard]] GameRunDef Def(GameRunDef def = {}) const;
  loopback::Server& server() { return server_; }

 private:
  loopback::Server server_;
};

/// The scene data the game's ads object carries: keys for the game's bundle on both platforms.
inline constexpr const char* kAndroidKey = "ads-app-key-android-7c1f";
inline constexpr const char* kIosKey = "ads-app-key-ios-93ab";
inline constexpr const char* kBundle = "com.qorvane.airport";
void ConfigureKeys(QorAd& ad);

/// One run of the game on one install. Making it starts every static of the services SDK and the
/// player data fresh, opens the install's store and binds it as the program does (the services'
/// preferences and the statistics share it; the services hear the player's level), and gives the
/// world a web client, a scripted network, scripted pings, a device and the simulated SDKs. The
/// ad layer's events are traced from the start (trace()). QorLog's switch is on so its lines can
/// be checked. Ending it resets the same statics without a save pass (as a killed process would),
/// so a second run on the same folder is the next start of the application.
///
/// The boot scene's objects are added on request (AddGm, AddAds, AddHub, ...); StartPlayerData
/// loads the saved statistics. Time moves only through the run's own steps: 1/60 s frames of
/// real (unscaled) game time; while a web request is in flight a frame first waits for the
/// transfer (at most the rest of the frame), and lasts as long in game time as it did in real
/// time when that was longer, so game time never falls behind a transfer's own real time-outs
/// however loaded the machine is. Main thread only.
///
///   TempFolder install;                   // outlives the runs made on it
///   GameRun run(install);                 // offline; GameRun(install, server.Def()) with a GameServer
///   run.InstallContent(root, RegisterTheGamesComponents);
///   run.Start();                          // the game-management controller, then the saved progress
///   ASSERT_TRUE(run.LoadFirstScene("Master"));
///   run.RunFor(10);                       // or Step(), RunUntil(pred, seconds); world() for the rest
class GameRun {
 public:
  explicit GameRun(const TempFolder& install, GameRunDef def = {});
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  /// Resets the statics of the services SDK and the player data (made and ended runs do it).
  static void ResetStatics();

  // --- Starting things as the program does --------------------------------------------------
  /// The boot scene's game-management controller; its creation makes the client and its
  /// reporting, it starts next frame. `legacyMarketing`: the scene's session-report mode.
  QorGmController& AddGm(bool legacyMarketing = false);
  /// A "GameManagement" object holding `Controller` (created now, started next frame).
  template <class Controller>
  Controller& AddController() {
    return world().CreateGameObject("GameManagement").AddComponent<Controller>();
  }
  /// Runs until the game-management handshake succeeded (fails the test after 10 s).
  void Handshake();
  /// Loads the saved statistics into the player data's schema, as the program does after the
  /// game-management controller; throws as PlayerStats::Initialize does.
  void StartPlayerData();
  /// What the program starts before its first scene, in its order: AddGm, then StartPlayerData.
  QorGmController& Start(bool legacyMarketing = false);
  /// Installs the content under `root` with the component types the program registers (the
  /// engine's UI, the foundation's and the services') and those `more` adds (the game's, or the
  /// program's stand-ins).
  void InstallContent(const std::string& root, const std::function<void(engine::ComponentRegistry&)>& more = {});
  /// Loads scene `name` of the installed content as the program loads its first one, then runs
  /// what follows the first scene (the analytics' start-up); false when the scene did not load.
  bool LoadFirstScene(const std::string& name);

  /// The ads object (QorAd, then QorAdController, on one object); `configure` sets QorAd's scene
  /// data before the controller is added. Both start next frame.
  QorAdController& AddAds(const std::function<void(QorAd&)>& configure = ConfigureKeys);
  QorAd& ad() { return *ad_; }
  QorAdController& controller() { return *controller_; }
  /// A consent saved by an earlier run that the consent SDK still holds: the ads start at once.
  void GiveSavedConsent(ConsentStatus saved = ConsentStatus::Consented,
                        engine::ConsentInformationStatus sdk = engine::ConsentInformationStatus::Obtained);
  /// Ads with a saved consent, started; waits until they are initialised (fails the test after 2 s).
  void StartAds();
  /// The game-management client's session reporter; null until a controller made the client.
  QorGmSessionReporting* session();

  QorAnalyticsController& AddHub();
  QorGMAppsFlyerController& AddAttribution();
  QorvaneRevenueTrackerController& AddRevenueTracker(
      const std::function<void(QorvaneRevenueTrackerController&)>& configure = {});
  /// The static analytics connectors as the game starts them.
  static void StartStaticConnectors();

  // --- Time -----------------------------------------------------------------------------------
  /// One frame (see the class comment).
  void Step();
  /// Frames until `seconds` of real game time have passed.
  void RunFor(double seconds);
  /// Frames until `pred` holds; false when `seconds` of real game time passed first.
  bool RunUntil(const std::function<bool()>& pred, double seconds);
  /// Long waits with nothing in flight on the network: plain frames of 1/fps s.
  void RunLong(double seconds, double fps = 10) { sim_.RunFor(seconds, fps); }
  /// Real (unscaled) game time since the world began, in seconds.
  [[nodiscard]] double Now() { return world().Time().unscaledTime; }

  // --- What the run is made of ----------------------------------------------------------------
  engine::test::SimWorld& sim() { return sim_; }
  engine::World& world() { return sim_.world(); }
  engine::PreferenceStore& store() { return *store_; }
  /// The store's plain area (the services' preferences).
  engine::PreferenceArea& prefs() { return store_->Plain(); }
  engine::Reachability& network() { return *reachability_; }
  engine::Device& device() { return *device_; }
  engine::ScriptedAdvertisingIdBridge& advertising() { return *bridge_; }
  engine::PingService& pings() { return *pings_; }
  engine::SimulatedSdks& sdks() { return *sdks_; }
  engine::SimulatedAdsMediation& ads() { return sdks_->Ads(); }
  engine::SimulatedConsent& consent() { return sdks_->Consent(); }
  AdTrace& trace() { return *trace_; }

  // --- What happened ----------------------------------------------------------------------------
  /// Whether a captured log line holds `text`; how many do; the first that does (empty if none).
  [[nodiscard]] bool Logged(const std::string& text) const;
  [[nodiscard]] bool NoLineHolds(const std::string& text) const { return !Logged(text); }
  [[nodiscard]] int LogCount(const std::string& text) const;
  [[nodiscard]] std::string LineWith(const std::string& text) const;
  /// "name(arg, ...)" of the SDK's calls since the last ClearCalls.
  std::vector<std::string> Lines(const std::string& sdk) { return sdks_->Calls().Lines(sdk); }
  int Count(const std::string& sdk, const std::string& name) { return sdks_->Calls().Count(sdk, name); }
  /// How many calls of `sdk` name `event` first.
  int EventCount(const std::string& sdk, const std::string& event);
  void ClearCalls() { sdks_->Calls().Clear(); }
  /// Names of the ads SDK's calls ("init", "loadBanner", ...) from call `from` on.
  std::vector<std::string> AdCalls(std::size_t from = 0);
  int AdCallCount(const std::string& name) { return Count("ads", name); }

 private:
  engine::test::SimWorld sim_;
  std::unique_ptr<engine::PreferenceStore> store_;
  engine::WebClient* web_ = nullptr;
  engine::Reachability* reachability_ = nullptr;
  engine::Device* device_ = nullptr;
  engine::PingService* pings_ = nullptr;
  engine::SimulatedSdks* sdks_ = nullptr;
  std::shared_ptr<engine::ScriptedAdvertisingIdBridge> bridge_;
  std::unique_ptr<AdTrace> trace_;
  QorAd* ad_ = nullptr;
  QorAdController* controller_ = nullptr;
  std::chrono::steady_clock::time_point lastFrame_;
  std::uint64_t lastFrameCount_ = 0;
};

}  // namespace airport::test
