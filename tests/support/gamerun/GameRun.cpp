// One run of the game for tests, started as the program starts the services and the player data.
#include "tests/support/gamerun/GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/camera/CameraRig.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/StaticReset.h"
#include "engine/net/WebClient.h"
#include "engine/ui/UiComponents.h"
#include "foundation/FoundationComponents.h"
#include "foundation/log/QorLog.h"
#include "foundation/routines/CoroutineController.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "playerdata/ServicesLink.h"
#include "playerdata/stats/PlayerStats.h"
#include "services/GameSignals.h"
#include "services/ServicesComponents.h"
#include "services/ads/QorAd.h"
#include "services/ads/QorAdController.h"
#include "services/analytics/AnalyticsRun.h"
#include "services/analytics/AnalyticsStartup.h"
#include "services/analytics/QorAnalyticsController.h"
#include "services/analytics/QorFirebaseController.h"
#include "services/attribution/QorGMAppsFlyerController.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmController.h"
#include "services/gm/QorGmControllerBase.h"
#include "services/gm/QorGmIDFAController.h"
#include "services/reports/QorGmReporting.h"
#include "services/revenue/QorvaneRevenueTrackerController.h"
#include "services/social/QorFacebookController.h"
#include "ui/UiStartup.h"

namespace airport::test {
namespace {

// The shortest frame Step makes, in seconds, and about the longest it waits for a transfer before
// the next one.
constexpr double kFrame = 1.0 / 60.0;

engine::WorldDef MakeWorldDef(std::uint64_t randomSeed) {
  engine::WorldDef def;
  def.randomSeed = randomSeed;
  def.fixedDeltaTime = 0.02f;
  return def;
}

}  // namespace

// EXPECT rather than ASSERT, since gtest's ASSERT macros return from the function and cannot be
// used in a constructor.
GameServer::GameServer(loopback::ServerDef def) : server_(std::move(def)) { EXPECT_TRUE(server_.Start()); }

// `def` is taken by value, so the caller's settings stay as they were and only `server` is
// replaced. The constructor has already bound the port that BaseUrl reads.
GameRunDef GameServer::Def(GameRunDef def) const {
  QorGmServerSettings settings;
  settings.baseUrl = server_.BaseUrl();
  settings.gameId = 7;
  def.server = settings;
  return def;
}

// The keys are filed under kBundle, the same string the run gives its device as package
// identifier. Only Android gets a test unit; iOS has the production one alone.
void ConfigureKeys(QorAd& ad) {
  PlatformSettings settings;
  settings.Android.Set(AdEnvironment::Production, AdUnit{kAndroidKey});
  settings.Android.Set(AdEnvironment::Test, AdUnit{"ads-app-key-android-test"});
  settings.IOS.Set(AdEnvironment::Production, AdUnit{kIosKey});
  ad._adUnitKeys.Set(kBundle, settings);
}

void GameRun::ResetStatics() {
  engine::ResetAllStatics();
  UnlinkServicesFromPlayerData();
  AnalyticsRun::ResetAll();
}

GameRun::GameRun(const TempFolder& install, GameRunDef def) : sim_(MakeWorldDef(def.randomSeed)) {
  // Reset before anything is bound: it unlinks the services from the player data, so running it
  // after LinkServicesToPlayerData would undo that link.
  ResetStatics();
  QorLog::IsDebugModeOn = true;

  // The store and what the program binds to it.
  engine::PreferenceStoreDef storeDef;
  storeDef.path = install.File("prefs.db");
  storeDef.busyTimeoutMs = def.storeBusyTimeoutMs;
  std::string error;
  store_ = engine::PreferenceStore::Open(storeDef, &error);
  EXPECT_TRUE(store_) << error;
  // PlayerStats gets a bare pointer while store_ keeps the ownership, which is why the destructor
  // passes null again.
  PlayerStats::UseStore(store_.get());
  LinkServicesToPlayerData();

  engine::World& w = sim_.world();
  web_ = &w.AddSystem<engine::WebClient>();
  reachability_ = &w.AddSystem<engine::Reachability>();
  reachability_->Script(def.network);
  pings_ = &w.AddSystem<engine::PingService>();
  pings_->Script(engine::PingScript{false, def.pingMs});
  engine::DeviceDef device;
  device.platform = def.platform;
  device.deviceUniqueId = "android-id-0001";
  device.deviceModel = "Pixel 7";
  device.operatingSystem = "Android OS 14 / API-34";
  device.locale = "en_GB.UTF-8";
  device.packageIdentifier = kBundle;
  device.version = def.version;
  // Shared by the run and the device definition, so a test that changes it through advertising()
  // changes the bridge the device was given.
  bridge_ = std::make_shared<engine::ScriptedAdvertisingIdBridge>();
  bridge_->id = def.advertisingId;
  device.advertisingIdBridge = bridge_;
  device_ = &w.AddSystem<engine::Device>(device);
  sdks_ = &w.AddSystem<engine::SimulatedSdks>(std::move(def.sdks));
  if (def.server) w.AddSystem<QorGmServerSettingsSystem>(*def.server);
  // The clock callback captures `this` and reads the world's time, so the trace must not outlive
  // the run or its world.
  trace_ = std::make_unique<AdTrace>([this] { return Now(); });
  // Step measures from the end of the last frame; before the first frame, the end of construction
  // stands in for it.
  lastFrame_ = std::chrono::steady_clock::now();
  lastFrameCount_ = world().Time().frameCount;
}

// The trace goes first, while the world and the statics it works with still exist. Members are
// destroyed after this body in reverse order, store_ before the world in sim_, so PlayerStats has
// to let go of the store here.
GameRun::~GameRun() {
  trace_.reset();
  ResetStatics();
  PlayerStats::UseStore(nullptr);
  QorLog::IsDebugModeOn = false;
}

QorGmController& GameRun::AddGm(bool legacyMarketing) {
  engine::GameObject& go = world().CreateGameObject("GameManagement");
  // The object stays inactive while the component is added, so the controller wakes at
  // SetActive(true) with the legacy flag already set.
  go.SetActive(false);
  auto& gm = go.AddComponent<QorGmController>();
  gm._gameSettings.LegacyMarketingEnabled = legacyMarketing;
  go.SetActive(true);
  return gm;
}

// Needs a run made with a server. ASSERT leaves only this method: after a time-out the calling
// test goes on unless it checks for a fatal failure itself.
void GameRun::Handshake() {
  ASSERT_TRUE(RunUntil([] { return QorGm::IsInitialized(); }, 10));
}

void GameRun::StartPlayerData() { PlayerStats::Initialize(PlayerData::Stats()); }

QorGmController& GameRun::Start(bool legacyMarketing) {
  QorGmController& gm = AddGm(legacyMarketing);
  StartPlayerData();
  return gm;
}

void GameRun::InstallContent(const std::string& root, const std::function<void(engine::ComponentRegistry&)>& more) {
  engine::ComponentRegistry registry;
  engine::RegisterUiComponents(registry);
  RegisterFoundationComponents(registry);
  RegisterServicesComponents(registry);
  // Tested first because calling an empty std::function throws.
  if (more) more(registry);
  engine::ContentDef def;
  def.root = root;
  engine::ContentLoader(std::move(registry), def).Install(world());
  engine::CameraRig::Of(world());  // as the game does: before the first frame
  engine::AudioSystem::Of(world());
}

// The UI start-up runs even when the scene then fails to load; the analytics start-up runs only
// after a successful load.
bool GameRun::LoadFirstScene(const std::string& name) {
  UiStartup::BeforeFirstSceneLoad();
  if (!world().LoadScene(name)) return false;
  AnalyticsStartup::AfterFirstSceneLoad();
  return true;
}

// ad() and controller() dereference the pointers set here, so call this before them. A second call
// makes a second object and points both at the newer one.
QorAdController& GameRun::AddAds(const std::function<void(QorAd&)>& configure) {
  engine::GameObject& go = world().CreateGameObject("Ads");
  ad_ = &go.AddComponent<QorAd>();
  if (configure) configure(*ad_);
  controller_ = &go.AddComponent<QorAdController>();
  return *controller_;
}

// Writes both halves of a consent: the value the game saved and the status the SDK reports. They
// are separate arguments so a test can make them disagree. StartAds calls this before AddAds, so
// the ads find the consent when they start.
void GameRun::GiveSavedConsent(ConsentStatus saved, engine::ConsentInformationStatus sdk) {
  (void)prefs().SetInt(QorvaneConsentProvider::ConsentStatusPrefsKey, static_cast<std::int32_t>(saved));
  consent().SetStatus(sdk);
}

void GameRun::StartAds() {
  GiveSavedConsent();
  AddAds();
  ASSERT_TRUE(RunUntil([&] { return ad().IsInitialized(); }, 2));
}

QorGmSessionReporting* GameRun::session() {
  QorGmReporting* reporting = QorGm::Reporting();
  return reporting != nullptr ? &reporting->SessionReporting() : nullptr;
}

QorAnalyticsController& GameRun::AddHub() {
  return world().CreateGameObject("Analytics").AddComponent<QorAnalyticsController>();
}

QorGMAppsFlyerController& GameRun::AddAttribution() {
  return world().CreateGameObject("AppsFlyer").AddComponent<QorGMAppsFlyerController>();
}

QorvaneRevenueTrackerController& GameRun::AddRevenueTracker(
    const std::function<void(QorvaneRevenueTrackerController&)>& configure) {
  engine::GameObject& go = world().CreateGameObject("RevenueTracker");
  // Inactive while it is set up, as in AddGm, so what `configure` sets is in place before the
  // tracker wakes.
  go.SetActive(false);
  auto& tracker = go.AddComponent<QorvaneRevenueTrackerController>();
  if (configure) configure(tracker);
  go.SetActive(true);
  return tracker;
}

void GameRun::StartStaticConnectors() {
  QorFacebookController::Initialize();
  QorFirebaseController::Initialize();
}

void GameRun::Step() {
  double dt = kFrame;
  // Frames stepped past the run (sim().Step, RunLong) do not count as time a transfer waited.
  if (world().Time().frameCount != lastFrameCount_) lastFrame_ = std::chrono::steady_clock::now();
  // With nothing in flight the frame is exactly kFrame and takes no real waiting, so idle
  // stretches run as fast as the machine allows.
  if (web_->Pending() > 0) {
    using Seconds = std::chrono::duration<double>;
    const double since = Seconds(std::chrono::steady_clock::now() - lastFrame_).count();
    // The cast cuts off the fraction and the 1 rounds up: 5 ms after the last frame, 11.67 ms
    // remain and the wait is at most 12 ms.
    if (since < kFrame) web_->WaitForActivity(static_cast<int>((kFrame - since) * 1000.0) + 1);
    // Measured again after the wait. If 40 ms have passed the frame lasts 0.04 s; if activity
    // ended the wait early it still lasts kFrame.
    dt = std::max(kFrame, Seconds(std::chrono::steady_clock::now() - lastFrame_).count());
  }
  sim_.Step(dt);
  // Taken after the step, so the real time the frame's own work took is not counted as waiting in
  // the next one.
  lastFrame_ = std::chrono::steady_clock::now();
  lastFrameCount_ = world().Time().frameCount;
}

void GameRun::RunFor(double seconds) {
  // The small allowance absorbs rounding: sixty additions of 1/60 can end a hair below 1, which
  // would otherwise cost a 61st frame.
  const double end = Now() + seconds - 1e-9;
  while (Now() < end) Step();
}

// `pred` is tested before the first frame and after each one, ahead of the time check. One that
// already holds costs no frame, and one that turns true on the last frame still counts.
bool GameRun::RunUntil(const std::function<bool()>& pred, double seconds) {
  const double end = Now() + seconds;
  while (!pred()) {
    if (Now() >= end) return false;
    Step();
  }
  return true;
}

bool GameRun::Logged(const std::string& text) const { return LogCount(text) > 0; }

// Counts lines, not occurrences: a line that holds `text` twice adds one.
int GameRun::LogCount(const std::string& text) const {
  int n = 0;
  for (const engine::LogEntry& e : sim_.Logs()) n += e.text.find(text) != std::string::npos ? 1 : 0;
  return n;
}

std::string GameRun::LineWith(const std::string& text) const {
  for (const engine::LogEntry& e : sim_.Logs())
    if (e.text.find(text) != std::string::npos) return e.text;
  return {};
}

// Looks at the first argument of the SDK's calls whatever the call's name, and needs an exact
// match. Calls without arguments are passed over.
int GameRun::EventCount(const std::string& sdk, const std::string& event) {
  int n = 0;
  for (const engine::SdkCall& c : sdks_->Calls().Calls(sdk)) n += !c.args.empty() && c.args[0] == event ? 1 : 0;
  return n;
}

// `from` is an index into the calls recorded since the last ClearCalls: with five calls, 2 gives
// the last three names, and 5 or more gives an empty list.
std::vector<std::string> GameRun::AdCalls(std::size_t from) {
  std::vector<std::string> out;
  const std::vector<engine::SdkCall> calls = sdks_->Calls().Calls("ads");
  for (std::size_t i = from; i < calls.size(); ++i) out.push_back(calls[i].name);
  return out;
}

}  // namespace airport::test
