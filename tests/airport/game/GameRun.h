// A run of the game from the real content: store in a per-test folder, simulated SDKs, offline services, boot scene.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "airport/GameComponents.h"
#include "airport/game/LevelContentChecks.h"
#include "app/airport/App.h"
#include "engine/content/ContentLoader.h"
#include "engine/device/Device.h"
#include "engine/net/Reachability.h"
#include "engine/net/WebClient.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/routines/CoroutineController.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"
#include "services/analytics/QorAnalyticsController.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmController.h"
#include "services/gm/QorGmControllerBase.h"
#include "services/gm/QorGmIDFAController.h"
#include "tests/support/SimWorld.h"
#include "tests/support/TempFolder.h"

namespace airport::test {

/// One run of the program on one install folder: every static starts fresh, the install's store is
/// bound, the world gets a network and a device, the content is the real content folder and the
/// services run offline. Boot() starts as the program does; a second GameRun on the same folder is
/// a restart.
class GameRun {
 public:
  explicit GameRun(const engine::test::TempFolder& install) {
    ResetStatics();
    engine::PreferenceStoreDef storeDef;
    storeDef.path = install.File("preferences.db");
    std::string error;
    store_ = engine::PreferenceStore::Open(storeDef, &error);
    EXPECT_TRUE(store_) << error;
    PlayerStats::UseStore(store_.get());
    sim_ = std::make_unique<engine::test::SimWorld>();
    engine::World& w = sim_->world();
    w.AddSystem<engine::WebClient>();
    w.AddSystem<engine::Reachability>().Script(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::DeviceDef device;
    device.platform = engine::DevicePlatform::Android;
    device.packageIdentifier = "com.qorvane.airport";
    device.version = "1.4";
    w.AddSystem<engine::Device>(device);
    engine::ComponentRegistry registry;
    airport_app::RegisterContentComponents(registry);
    engine::ContentDef def;
    def.root = AIRPORT_CONTENT_DIR;
    loader_.emplace(std::move(registry), def);
    AddLevelContentChecks(*loader_);
    loader_->Install(w);
  }
  ~GameRun() {
    if (!sim_->world().HasQuit()) sim_->world().Quit();
    sim_.reset();
    ResetStatics();
    PlayerStats::UseStore(nullptr);
  }
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  /// The program's start: the game-management controller, the saved statistics, the boot scene.
  void Boot() {
    world().CreateGameObject("Game Management").AddComponent<QorGmController>();
    PlayerStats::Initialize(PlayerData::Stats());
    ASSERT_TRUE(world().LoadScene("Boot"));
  }

  engine::test::SimWorld& sim() { return *sim_; }
  engine::World& world() { return sim_->world(); }
  [[nodiscard]] double Now() { return world().Time().unscaledTime; }
  [[nodiscard]] const engine::ContentLoader& loader() const { return *loader_; }

  static void ResetStatics() {
    QorGm::ResetStatics();
    QorGmControllerBase::ResetStatics();
    QorGmIDFAController::ResetStatics();
    QorAnalyticsController::ResetStatics();
    CoroutineController::Reset();
    ResetGameStatics();
    PlayerStats::Reset();
    PlayerData::Reset();
  }

 private:
  std::unique_ptr<engine::PreferenceStore> store_;
  std::unique_ptr<engine::test::SimWorld> sim_;
  std::optional<engine::ContentLoader> loader_;
};

}  // namespace airport::test
