// A simulated world wired like the game's boot for services tests: store, web client, network, device.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "engine/net/Reachability.h"
#include "engine/net/WebClient.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/log/QorLog.h"
#include "foundation/routines/CoroutineController.h"
#include "playerdata/stats/PlayerStats.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmControllerBase.h"
#include "services/gm/QorGmIDFAController.h"
#include "services/gm/QorGmServerSettings.h"
#include "tests/support/SimWorld.h"

namespace airport::test {

/// A folder for one install's preference store; it outlives the worlds (runs) made on it.
class InstallFolder {
 public:
  InstallFolder() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::path(::testing::TempDir()) /
            ("svc9_install_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~InstallFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  InstallFolder(const InstallFolder&) = delete;
  InstallFolder& operator=(const InstallFolder&) = delete;
  [[nodiscard]] std::string StoreFile() const { return (path_ / "prefs.db").string(); }

 private:
  std::filesystem::path path_;
};

/// What a run is started with.
struct RunDef {
  /// None: no server settings in the world (offline).
  std::optional<QorGmServerSettings> server;
  engine::NetworkReachability network = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  engine::DevicePlatform platform = engine::DevicePlatform::Android;
  std::string version = "1.4";
  std::string advertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";
};

/// One run of the game on one install: every static of the services SDK starts fresh, the
/// install's store is opened and bound, the world gets a web client, a scripted network and a
/// device. QorLog's switch is on so its lines can be checked. Steps pace themselves on the web
/// client while requests are in flight, so game time does not race ahead of a reply.
class GmRun {
 public:
  GmRun(const InstallFolder& install, RunDef def = {}) : sim_(MakeWorldDef()) {
    ResetStatics();
    QorLog::IsDebugModeOn = true;
    std::string error;
    engine::PreferenceStoreDef storeDef;
    storeDef.path = install.StoreFile();
    store_ = engine::PreferenceStore::Open(storeDef, &error);
    EXPECT_TRUE(store_) << error;
    PlayerStats::UseStore(store_.get());
    engine::World& w = sim_.world();
    web_ = &w.AddSystem<engine::WebClient>();
    reachability_ = &w.AddSystem<engine::Reachability>();
    reachability_->Script(def.network);
    engine::DeviceDef device;
    device.platform = def.platform;
    device.deviceUniqueId = "android-id-0001";
    device.deviceModel = "Pixel 7";
    device.operatingSystem = "Android OS 14 / API-34";
    device.locale = "en_GB.UTF-8";
    device.packageIdentifier = "com.qorvane.airport";
    device.version = def.version;
    auto bridge = std::make_shared<engine::ScriptedAdvertisingIdBridge>();
    bridge->id = def.advertisingId;
    bridge_ = bridge;
    device.advertisingIdBridge = bridge;
    device_ = &w.AddSystem<engine::Device>(device);
    if (def.server) w.AddSystem<QorGmServerSettingsSystem>(*def.server);
  }
  ~GmRun() {
    ResetStatics();
    PlayerStats::UseStore(nullptr);
    QorLog::IsDebugModeOn = false;
  }
  GmRun(const GmRun&) = delete;
  GmRun& operator=(const GmRun&) = delete;

  static void ResetStatics() {
    QorGm::ResetStatics();
    QorGmControllerBase::ResetStatics();
    QorGmIDFAController::ResetStatics();
    CoroutineController::Reset();
  }

  engine::test::SimWorld& sim() { return sim_; }
  engine::World& world() { return sim_.world(); }
  engine::PreferenceArea& prefs() { return store_->Plain(); }
  engine::Reachability& network() { return *reachability_; }
  engine::Device& device() { return *device_; }
  engine::ScriptedAdvertisingIdBridge& advertising() { return *bridge_; }

  /// One frame of 1/60 s; while a request is in flight it first waits for socket activity, at
  /// most about a frame of real time, so game time keeps pace with the transfer.
  void Step() {
    if (web_->Pending() > 0) web_->WaitForActivity(16);
    sim_.Step(1.0 / 60.0);
  }
  void RunFor(double seconds) {
    const double end = world().Time().unscaledTime + seconds - 1e-9;
    while (world().Time().unscaledTime < end) Step();
  }
  /// False when `seconds` of game real time passed first.
  bool RunUntil(const std::function<bool()>& pred, double seconds) {
    const double end = world().Time().unscaledTime + seconds;
    while (!pred()) {
      if (world().Time().unscaledTime >= end) return false;
      Step();
    }
    return true;
  }
  [[nodiscard]] double Now() { return world().Time().unscaledTime; }

  /// A boot-scene object holding the controller (its creation runs now, its start next frame).
  template <class Controller>
  Controller& AddController() {
    engine::GameObject& go = world().CreateGameObject("GameManagement");
    return go.AddComponent<Controller>();
  }

 private:
  static engine::WorldDef MakeWorldDef() {
    engine::WorldDef def;
    def.fixedDeltaTime = 0.02f;
    return def;
  }

  engine::test::SimWorld sim_;
  std::unique_ptr<engine::PreferenceStore> store_;
  engine::WebClient* web_ = nullptr;
  engine::Reachability* reachability_ = nullptr;
  engine::Device* device_ = nullptr;
  std::shared_ptr<engine::ScriptedAdvertisingIdBridge> bridge_;
};

}  // namespace airport::test
