/*
 * Takes the game from the awakening of the main scene to a running level, and round again each
 * time a level ends. OnAwake prepares statistics, input, banner and analytics and then waits for
 * the services, whose callback marks the game initialised and loads the level. From there the
 * static start and end signals of InGameController drive the bookkeeping, and the end handler
 * loads the level again. Pausing and quitting save the changed statistics.
 */
#include "airport/game/GameController.h"

#include <exception>
#include <memory>
#include <string>

#include "airport/game/InGameController.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "foundation/helpers/MathHelper.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"
#include "services/ads/QorAdController.h"
#include "services/analytics/QorAnalyticsController.h"
#include "services/analytics/QorFirebaseController.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmControllerBase.h"
#include "services/reports/QorGmPlayerProgress.h"
#include "ui/navigation/Nav.h"

namespace airport {

void GameController::VisitFields(engine::FieldVisitor& v) {
  SingletonBehaviour::VisitFields(v);
  engine::Field(v, "_confettiCam", _confettiCam);
}

void GameController::OnAwake() {
  // The program loads the statistics before the first scene, to stop on an unreadable store; a
  // main scene started any other way loads them here.
  if (!PlayerStats::HasStat("PlayerLevel")) {
    // A failed load is logged and start-up goes on, so the input, analytics and services steps
    // below still run.
    try {
      PlayerStats::Initialize(PlayerData::Stats());
    } catch (const std::exception& e) {
      GetWorld().GetLog().Error(std::string("GameController: the saved statistics cannot be loaded: ") + e.what());
    }
  }
  if (auto* input = GetWorld().GetSystem<engine::EventSystem>()) input->SetMultiTouch(false);
  // A main scene started without the boot scene's ads object shows no banner.
  if (GetWorld().FindObjectOfType<QorAdController>() != nullptr) QorAdController::Instance()->StartBanner();
  QorFirebaseController::Initialize();
  // The services may answer after this object is gone, so the callback keeps a handle and does
  // nothing when it no longer resolves.
  engine::Handle<GameController> self(this);
  QorGmControllerBase::DoAfterInitialized([self] {
    if (GameController* game = self.Get()) game->InitializeGame();
  });
}

void GameController::SetIsInitialized(bool value) {
  // Setting the same value again raises nothing. The field changes before the event goes out, so a
  // handler that reads IsInitialized sees the new value.
  if (value == _isInitialized) return;
  _isInitialized = value;
  Initialized.Raise(value);
}

void GameController::InitializeGame() {
  SetIsInitialized(true);
  LoadMiniGame();
}

void GameController::LoadMiniGame() {
  InGameController* level = InGameController::Instance();
  if (level == nullptr) return;
  // Initialize leaves the actual level start to a call 0.2 s later, so the subscriptions below are
  // in place before GameStarted can be raised.
  level->Initialize();
  engine::Handle<GameController> self(this);
  // Old connections go first, so a repeated load does not handle one signal twice.
  startedConnection_.Disconnect();
  endedConnection_.Disconnect();
  startedConnection_ = InGameController::GameStarted.Add(*this, [self] {
    if (GameController* game = self.Get()) game->OnGameStarted();
  });
  endedConnection_ = InGameController::GameEnded.Add(*this, [self](bool success) {
    if (GameController* game = self.Get()) game->OnGameEnded(success);
  });
}

void GameController::DoAfterInitialized(std::function<void()> action) {
  if (_isInitialized) {
    action();
    return;
  }
  // The handler shares ownership of its own connection so that it can disconnect itself at the
  // first change to true; a change to false leaves it waiting.
  auto connection = std::make_shared<engine::Connection>();
  engine::Handle<GameController> self(this);
  *connection = Initialized.Add(*this, [self, connection, action = std::move(action)](bool) {
    GameController* game = self.Get();
    if (game == nullptr || !game->_isInitialized) return;
    connection->Disconnect();
    action();
  });
}

void GameController::OnGameStarted() {
  startedConnection_.Disconnect();
  if (QorGmPlayerProgress* progress = QorGm::PlayerProgress()) progress->StartProgress();
}

void GameController::OnGameEnded(bool success) {
  endedConnection_.Disconnect();
  PlayerData& data = PlayerData::Instance();
  if (!data.FirstLevelCompleted()) {
    QorAnalyticsController::ReportFirstLevelCompleted();
    data.SetFirstLevelCompleted(true);
  }
  if (QorGmPlayerProgress* progress = QorGm::PlayerProgress()) progress->StopProgress(success ? 1 : 0);
  // A failed level leaves the number as it is. At the largest value the saturating add keeps it
  // there instead of overflowing.
  if (success) data.SetPlayerLevel(MathHelper::SaturatingAdd(data.PlayerLevel(), 1));
  // This dispose ends 0.5 s later, but LoadMiniGame below asks for a start after 0.2 s.
  // InGameController holds that start back until the old level has been destroyed.
  if (InGameController* level = InGameController::Instance()) level->Dispose();
  if (PanelManager* panels = Nav::Panel()) panels->Close();
  LoadMiniGame();
}

void GameController::InsufficientFunds() {
  if (InsufficientFundOccured.HasSubscribers()) InsufficientFundOccured.Raise();
}

void GameController::StartBanner() {
  if (QorAdController* ads = QorAdController::Instance()) ads->StartBanner();
}

void GameController::BannerToggle(bool visible) {
  if (QorAdController* ads = QorAdController::Instance()) ads->ToggleBannerVisibility(visible);
}

void GameController::ToggleConfettiCam(bool isActive) {
  if (engine::GameObject* cam = _confettiCam.Get()) cam->SetActive(isActive);
}

void GameController::OnApplicationPause(bool paused) {
  // Mobile systems may end a paused application without a quit call, so the changes are saved here
  // too.
  if (paused) (void)PlayerStats::SaveDirtyStats();
}

void GameController::OnApplicationQuit() { (void)PlayerStats::SaveDirtyStats(); }

void GameController::ResetStatics() {
  InsufficientFundOccured.Clear();
  Initialized.Clear();
}

}  // namespace airport
