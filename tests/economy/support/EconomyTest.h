// Fixture of the economy tests: a world on the simulated clock with the player's statistics loaded
// from a store in a fresh folder, remote settings delivered from a cached copy, and restarts.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/StaticReset.h"
#include "foundation/routines/CoroutineController.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/playerdata/support/StoreFixture.h"

namespace airport::test {

class EconomyTest : public StoreTest {
 protected:
  EconomyTest() { BeginRun(); }
  ~EconomyTest() override { ResetRun(); }

  /// Delivers `settingsJson` (an object of remote keys) as the cached remote settings of this run.
  void DeliverRemote(const std::string& settingsJson) {
    ASSERT_TRUE(GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey, settingsJson));
    QorGm::RemoteSettings().InitializeOffline();
  }

  /// Writes the statistics to the store, as the periodic save pass does.
  void SavePass() { ASSERT_TRUE(PlayerStats::SaveDirtyStats()); }

  /// Ends the run without a save pass (a killed process) and starts a new one on the same store.
  void Kill() {
    ResetRun();
    Restart();
    BeginRun();
  }

 private:
  static void ResetRun() { engine::ResetAllStatics(); }
  void BeginRun() {
    ResetRun();
    PlayerStats::UseStore(store_.get());
    PlayerStats::Initialize(PlayerData::Stats());
  }
};

}  // namespace airport::test
