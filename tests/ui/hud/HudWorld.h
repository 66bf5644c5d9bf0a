// Test fixture for the heads-up display's parts: a simulated world over a fresh saved-progress store.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/routines/CoroutineController.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/support/SimWorld.h"
#include "tests/support/TempFolder.h"

namespace airport::test {

/// The statistics are initialised on a store of their own before the first object is made.
class HudWorld {
 public:
  HudWorld() {
    CoroutineController::Reset();
    engine::ResetAllStatics();
    PlayerStats::Reset();
    PlayerData::Reset();
    std::filesystem::permissions(folder_.Path(), std::filesystem::perms::owner_all);
    engine::PreferenceStoreDef def;
    def.path = folder_.File("preferences.db");
    store_ = engine::PreferenceStore::Open(def, nullptr);
    sim_ = std::make_unique<engine::test::SimWorld>();
    PlayerStats::UseStore(store_.get());
    PlayerStats::Initialize(PlayerData::Stats());
  }
  ~HudWorld() {
    sim_.reset();
    engine::ResetAllStatics();
    CoroutineController::Reset();
    PlayerStats::Reset();
    PlayerStats::UseStore(nullptr);
  }
  HudWorld(const HudWorld&) = delete;
  HudWorld& operator=(const HudWorld&) = delete;

  /// Delivers `settingsJson` (an object of remote keys) as the cached remote settings of this run.
  static void DeliverRemote(const std::string& settingsJson) {
    ASSERT_TRUE(GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey, settingsJson));
    QorGm::RemoteSettings().InitializeOffline();
  }

  engine::test::SimWorld& sim() { return *sim_; }
  engine::World& world() { return sim_->world(); }

 private:
  engine::test::TempFolder folder_;
  std::unique_ptr<engine::PreferenceStore> store_;
  std::unique_ptr<engine::test::SimWorld> sim_;
};

}  // namespace airport::test
