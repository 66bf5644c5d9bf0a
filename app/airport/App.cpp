#include "app/airport/App.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>

#include "airport/checks/LevelContentChecks.h"
#include "airport/game/AirportZone.h"
#include "airport/game/InGameController.h"
#include "app/airport/GameComponents.h"
#include "app/airport/StandIn.h"
#include "app/autoplay/ScriptedPlayer.h"
#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/CameraComponents.h"
#include "engine/camera/CameraRig.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/MainLoop.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/nav/NavComponents.h"
#include "engine/net/UrlPolicy.h"
#include "engine/net/WebClient.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/UiComponents.h"
#include "foundation/FoundationComponents.h"
#include "foundation/log/QorLog.h"
#include "playerdata/PlayerData.h"
#include "playerdata/ServicesLink.h"
#include "playerdata/stats/PlayerStats.h"
#include "services/ServicesComponents.h"
#include "services/ads/QorAdKeySettingsSystem.h"
#include "services/analytics/AnalyticsStartup.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmController.h"
#include "services/gm/QorGmServerSettings.h"
#include "ui/UiStartup.h"

#ifndef AIRPORT_SOURCE_CONTENT_DIR
#define AIRPORT_SOURCE_CONTENT_DIR ""
#endif

namespace airport_app {
namespace {

constexpr const char* kBootScene = "Boot";
// The game's application identifier on the phone; the boot scene's ad keys are kept under it.
constexpr const char* kPackageIdentifier = "com.qorvane.airport";
constexpr double kSimulatedFps = 60;

std::string ResolveContentDir(const AppOptions& options, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!options.contentDir.empty()) {
    if (fs::is_directory(options.contentDir, ec)) return options.contentDir;
    error = "content folder '" + options.contentDir + "' does not exist";
    return {};
  }
  if (fs::is_directory("content", ec)) return "content";
  const std::string built = AIRPORT_SOURCE_CONTENT_DIR;
  if (!built.empty() && fs::is_directory(built, ec)) return built;
  error = "no content folder: none in the working directory and none at '" + built + "'; use --content DIR";
  return {};
}

std::string ResolveDataDir(const AppOptions& options, std::string& error) {
  std::string dir = options.dataDir;
  if (dir.empty()) dir = DefaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (dir.empty()) {
    error = "no data folder: HOME is not set; use --data-dir DIR";
    return {};
  }
  std::error_code ec;
  // A folder made here holds the player's progress: only its owner may read it.
  if (!engine::CreateOwnerOnlyDirectories(dir, ec) || !std::filesystem::is_directory(dir, ec)) {
    error = "data folder '" + dir + "' cannot be made: " + (ec ? ec.message() : std::string("not a folder"));
    return {};
  }
  // A folder of another user's (or one made read-only) is told as such, before anything else of it.
  if (::access(dir.c_str(), W_OK | X_OK) != 0) {
    error = "data folder '" + dir + "' cannot be written (is it another user's?); use --data-dir DIR";
    return {};
  }
  return dir;
}

}  // namespace

void RegisterContentComponents(engine::ComponentRegistry& registry) {
  engine::RegisterUiComponents(registry);
  engine::RegisterPhysicsComponents(registry);
  engine::RegisterNavComponents(registry);
  engine::RegisterRenderComponents(registry);
  engine::RegisterAnimComponents(registry);
  engine::RegisterAudioComponents(registry);
  engine::RegisterCameraComponents(registry);
  RegisterStandInComponents(registry);
  airport::RegisterFoundationComponents(registry);
  airport::RegisterServicesComponents(registry);
  RegisterGameComponents(registry);
}

int RunApp(const AppOptions& options, const RunHooks& hooks) {
  std::ostream& out = hooks.out ? *hooks.out : std::cout;
  std::ostream& err = hooks.err ? *hooks.err : std::cerr;
  std::string error;
  const std::string contentDir = ResolveContentDir(options, error);
  if (contentDir.empty()) {
    err << "airport: " << error << "\n";
    return 1;
  }
  const std::string dataDir = ResolveDataDir(options, error);
  if (dataDir.empty()) {
    err << "airport: " << error << "\n";
    return 1;
  }

  // The player's progress: a store that exists but cannot be read stops here, never read as empty.
  engine::PreferenceStoreDef storeDef;
  storeDef.path = (std::filesystem::path(dataDir) / "preferences.db").string();
  std::string storeError;
  const std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::Open(storeDef, &storeError);
  if (!store) {
    err << "airport: " << storeError << "\n";
    return 1;
  }
  airport::PlayerStats::UseStore(store.get());
  airport::LinkServicesToPlayerData();
  struct Unbind {
    ~Unbind() {
      airport::UnlinkServicesFromPlayerData();
      airport::PlayerStats::UseStore(nullptr);
    }
  } unbind;

  engine::WorldDef def;
  def.echoLog = false;
  // Without a seed each run differs; the seed is printed so a run can be repeated.
  const engine::SystemWallClock systemClock;
  const std::uint64_t seed = options.seed ? *options.seed : static_cast<std::uint64_t>(systemClock.UtcNow());
  def.randomSeed = seed;
  engine::SimulatedWallClock* simulatedCalendar = nullptr;
  if (options.live) {
    def.wallClock = std::make_unique<engine::SystemWallClock>();
  } else {
    // The simulated calendar starts at the real date and moves with the simulated frames.
    auto clock = std::make_unique<engine::SimulatedWallClock>();
    simulatedCalendar = clock.get();
    clock->SetUtcNow(systemClock.UtcNow());
    clock->SetLocalOffset(systemClock.LocalOffset(systemClock.UtcNow()));
    def.wallClock = std::move(clock);
  }
  // The services SDK writes its lines (a failed handshake's reason among them) only with its
  // debug switch on; those lines never hold the secret key or the install's ids.
  airport::QorLog::IsDebugModeOn = options.debug;
  struct DebugOff {
    ~DebugOff() { airport::QorLog::IsDebugModeOn = false; }
  } debugOff;
  engine::World world(std::move(def));
  engine::ScopedConnection echo = world.GetLog().MessageReceived.Add([&](const engine::LogEntry& e) {
    if (e.type == engine::LogType::Info) {
      out << e.text << "\n";
    } else {
      err << "[" << engine::LogTypeName(e.type) << "] " << e.text << "\n";
    }
  });

  // The game-management server: the data folder's gm-server.conf, the environment, then --server.
  const airport::QorGmServerSettingsLoad gm = airport::LoadQorGmServerSettings({dataDir, nullptr, options.serverUrl});
  for (const std::string& problem : gm.problems) err << "airport: " << problem << "\n";
  world.AddSystem<airport::QorGmServerSettingsSystem>(gm.settings);
  // This machine stands in for the phone the game is made for: an Android device of the game's package.
  engine::DeviceDef deviceDef;
  deviceDef.platform = engine::DevicePlatform::Android;
  deviceDef.packageIdentifier = kPackageIdentifier;
  world.AddSystem<engine::Device>(std::move(deviceDef));
  // The install's own ad keys, where configured, in place of the content's development keys.
  if (gm.adKeys.Any()) {
    airport::PlatformSettings platform;
    if (!gm.adKeys.production.empty())
      platform.Android.Set(airport::AdEnvironment::Production, airport::AdUnit{gm.adKeys.production});
    if (!gm.adKeys.test.empty()) platform.Android.Set(airport::AdEnvironment::Test, airport::AdUnit{gm.adKeys.test});
    airport::AdUnitKeys keys;
    keys.Set(kPackageIdentifier, platform);
    world.AddSystem<airport::QorAdKeySettingsSystem>(std::move(keys));
  }
  // The services SDK tells why a handshake failed only with its debug switch on; the game says
  // that it failed either way, once a run (the SDK retries for as long as the game runs).
  bool handshakeFailureTold = false;
  const engine::ScopedConnection handshakeFailed =
      airport::QorGm::StatusChanged.Add(world, [&](airport::InitializationStatus status) {
        if (status != airport::InitializationStatus::Failed || handshakeFailureTold) return;
        handshakeFailureTold = true;
        err << "airport: the game-management server " << engine::UrlForLog(gm.settings.baseUrl)
            << " was not reached; the game goes on offline and tries again"
            << (options.debug ? "" : " (--debug shows why)") << "\n";
      });

  engine::ComponentRegistry registry;
  RegisterContentComponents(registry);
  engine::ContentDef contentDef;
  contentDef.root = contentDir;
  const engine::ContentLoader loader(std::move(registry), contentDef);
  airport::AddLevelContentChecks(loader);
  loader.Install(world);
  // The levels' virtual cameras register with the rig, which drives the cameras every frame, and
  // their audio sources with the audio system: both are installed before the first frame.
  engine::CameraRig::Of(world);
  engine::AudioSystem::Of(world);

  const double seconds = options.seconds ? *options.seconds : (options.live ? 0 : kDefaultSimulatedSeconds);
  out << "airport: content '" << contentDir << "', data '" << dataDir << "', seed " << seed << ", "
      << (gm.settings.baseUrl.empty() ? "no game-management server"
                                      : "server " + engine::UrlForLog(gm.settings.baseUrl))
      << (options.debug ? ", debug lines on" : "") << "\n";
  if (options.live) {
    out << "airport: live run"
        << (seconds > 0 ? " for " + std::to_string(seconds) + " s" : std::string(" until stopped")) << "\n";
  } else {
    std::ostringstream s;
    s << seconds;
    out << "airport: simulated run of " << s.str() << " s at " << kSimulatedFps << " fps\n";
  }

  // The game-management controller comes before the boot scene's components: its creation resets
  // the keyed routine scheduler, and it keeps itself across scene loads.
  world.CreateGameObject("Game Management").AddComponent<airport::QorGmController>();
  // The player's saved statistics load next (the game controller's first step once the level exists).
  try {
    airport::PlayerStats::Initialize(airport::PlayerData::Stats());
  } catch (const std::exception& e) {
    err << "airport: the saved progress in '" << storeDef.path << "' cannot be read: " << e.what() << "\n";
    return 1;
  }
  // A simulated run goes faster than the real clock: the next one on the same data goes on from
  // the last quit when that is later, so its calendar never runs back.
  if (simulatedCalendar != nullptr) {
    const engine::Ticks exit = airport::PlayerData::Instance().DateOfExitGame().ticks;
    const engine::Ticks localNow = simulatedCalendar->LocalNow();
    if (exit > localNow) simulatedCalendar->SetUtcNow(simulatedCalendar->UtcNow() + (exit - localNow));
  }
  // The screens' static controllers listen to the services from before the first scene.
  airport::UiStartup::BeforeFirstSceneLoad();
  if (!world.LoadScene(kBootScene)) {
    err << "airport: content error: the boot scene '" << kBootScene << "' couldn't be loaded from '" << contentDir
        << "/Scenes/" << kBootScene << ".json'\n";
    return 1;
  }
  // What runs once the first scene is loaded, before any of its components starts.
  airport::AnalyticsStartup::AfterFirstSceneLoad();
  // The scripted thumb looks and touches between frames, where the loop asks whether to stop.
  std::unique_ptr<ScriptedPlayer> autoplay;
  std::function<bool()> betweenFrames = hooks.stop;
  if (options.autoplay) {
    ScriptedPlayerDef autoplayDef;
    // Flushed: a reader on a pipe sees each minute's line as it comes.
    autoplayDef.onLine = [&out](const std::string& line) { out << line << "\n" << std::flush; };
    if (std::getenv("AIRPORT_AUTOPLAY_TRACE") != nullptr)
      autoplayDef.onTrace = [&out](const std::string& line) { out << line << "\n"; };
    autoplay = std::make_unique<ScriptedPlayer>(world, std::move(autoplayDef));
    const bool simulated = !options.live;
    betweenFrames = [&autoplay, &hooks, &world, simulated] {
      autoplay->Tick();
      // On the simulated clock a server's reply would come after many frames: while a transfer
      // is open, each frame waits for it up to a frame's real time, so replies land as they
      // would live (the remote settings before the level starts).
      if (engine::WebClient* web = world.GetSystem<engine::WebClient>(); simulated && web && web->Pending() > 0)
        web->WaitForActivity(static_cast<int>(1000.0 / kSimulatedFps) + 1);
      return hooks.stop && hooks.stop();
    };
  }
  const engine::LoopResult run = options.live ? engine::RunLive(world, seconds, betweenFrames)
                                              : engine::RunSimulated(world, seconds, kSimulatedFps, betweenFrames);
  if (autoplay) out << autoplay->Summary() << "\n";
  // Read before the quit: the level and the services SDK's state end with the run.
  if (const auto* game = world.FindObjectOfType<airport::InGameController>(); game && game->CurrentLevel) {
    out << "airport: level '" << airport::LevelResourcePath(game->CurrentZone) << "' (object '"
        << game->CurrentLevel->GetGameObject().Name() << "') of " << airport::ToString(game->CurrentZone)
        << " in play\n";
  }
  out << "airport: game management " << airport::ToString(airport::QorGm::Status())
      << (airport::QorGm::IsInitialized() ? ", player id " + std::to_string(airport::QorGm::PlayerId()) : std::string())
      << " (" << gm.settings.Describe() << ")\n";
  world.Quit();

  const engine::ContentReport report = loader.Report();
  if (!report.failedScenes.empty()) {
    err << "airport: content error: scene '" << report.failedScenes.front() << "' couldn't be loaded from '"
        << contentDir << "'\n";
    return 1;
  }
  // Failed checks, refused nesting and oversized files were logged line by line as they happened.
  if (report.Failed()) {
    err << "airport: content error: " << report.failedChecks.size() << " failed content check"
        << (report.failedChecks.size() == 1 ? "" : "s") << ", " << report.refusedNesting << " refused nesting and "
        << report.oversizedFiles << " file" << (report.oversizedFiles == 1 ? "" : "s") << " over the object limit in '"
        << contentDir << "'\n";
    return 1;
  }
  std::ostringstream ran;
  ran << run.seconds;
  out << "airport: quit after " << run.frames << " frames (" << ran.str() << " s)"
      << (run.stopped         ? ", stopped"
          : run.quitRequested ? ", the game asked to quit"
                              : "")
      << "\n";
  if (!options.live && !options.seconds) {
    out << "airport: to play longer: --seconds N (e.g. --seconds 3600); live against a server: --live --server URL "
           "(see README, Configuration); without the scripted player: --no-autoplay\n";
  }
  return 0;
}

}  // namespace airport_app
