/*
 * Gives a level its start, completion and clean-up, while InGameController decides when each
 * happens and owns the level object. Initialize announces the start, runs the caller's action,
 * schedules a connection check and reports the airport the first time it is played. Complete
 * raises the static Completed signal after a delay, and InGameController answers it by ending the
 * game.
 */
#include "airport/game/LevelBehaviour.h"

#include <string>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/game/EnvironmentController.h"
#include "airport/game/GameController.h"
#include "airport/game/InGameController.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/connectivity/InternetConnectionController.h"
#include "foundation/pool/ObjectPoolManager.h"
#include "foundation/routines/CoroutineController.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"
#include "services/analytics/QorAnalyticsController.h"
#include "services/attribution/QorGMAppsFlyerController.h"
#include "ui/feedback/ConfettiBehaviour.h"
#include "ui/navigation/GameContentTypes.h"
#include "ui/navigation/Nav.h"

namespace airport {

namespace {
constexpr float kNoInternetCheckDelay = 2.0f;
constexpr std::int32_t kBuildingsBeforeNoInternetPopup = 4;
}  // namespace

void LevelBehaviour::VisitFields(engine::FieldVisitor& v) {
  SingletonBehaviour::VisitFields(v);
  engine::Field(v, "_planePassengerQuota", _planePassengerQuota);
}

void LevelBehaviour::Initialize(std::function<void()> onInitialized) {
  Started.Raise();
  if (GameController* game = GameController::Instance()) game->ToggleConfettiCam(false);
  // Must run before ReportZoneChangeOnce: during travel this action sets InGameController's
  // CurrentZone, which the report reads. In the opposite order the report would name the airport
  // just left.
  if (onInitialized) onInitialized();
  engine::Handle<LevelBehaviour> self(this);
  // The level may be destroyed within these two seconds, so the call goes through a handle.
  engine::TweenSystem::Of(GetWorld()).DelayedCall(kNoInternetCheckDelay, [self] {
    if (LevelBehaviour* level = self.Get()) level->NoInternetCheck();
  });
  ReportZoneChangeOnce();
}

void LevelBehaviour::ReportZoneChangeOnce() {
  EnvironmentController* environment = EnvironmentController::Instance();
  InGameController* game = InGameController::Instance();
  if (environment == nullptr || game == nullptr) return;
  const auto sent = PlayerData::Instance().ZoneChangeEventTriggeredData();
  if (sent->Contains(environment->ID())) return;
  // The id is recorded and a save requested before anything is sent, so an interruption in between
  // costs a report rather than sending it twice.
  sent->Add(environment->ID());
  (void)PlayerStats::SaveDirtyStats();
  const std::string zoneName(ToString(game->CurrentZone));
  if (QorGMAppsFlyerController* attribution = QorGMAppsFlyerController::InstanceIfAny())
    attribution->Report("ChangedZone", engine::SdkStringMap{{"ZoneName", zoneName}});
  QorAnalyticsController::Report("ChangedZone", std::nullopt,
                                 AnalyticsParameters{{"ZoneName", engine::JsonValue(zoneName)}});
}

void LevelBehaviour::NoInternetCheck() {
  const bool connected = InternetConnectionController::HasConnection();
  GetWorld().GetLog().Info(std::string("Has internet connection ") + (connected ? "True" : "False") + " ");
  // The popup needs a fifth activated building, since exactly 4 does not pass the comparison. A
  // configuration that allows play without internet suppresses it altogether.
  if (!GameConfig::PlayWithoutInternetEnabled() &&
      BuildingControllerBase::ActivatedBuildingCount > kBuildingsBeforeNoInternetPopup && !connected) {
    if (PopupManager* popups = Nav::Popup()) popups->Register(GameContentTypes::NoInternetPopUp, NavigationType::Stack);
  }
}

void LevelBehaviour::Dispose() {
  // Only the pooled objects are handed back here. Callers destroy the level object themselves,
  // after this call.
  if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) pool->DeSpawnAllPooledObjects();
}

void LevelBehaviour::Complete(bool isSuccess, float delayTime) {
  if (isSuccess) {
    if (GameController* game = GameController::Instance()) game->ToggleConfettiCam(true);
    ConfettiBehaviour::Launch();
  }
  LevelCompleted = true;
  // The delayed action captures the result alone and raises a static event, so it does not depend
  // on this level still existing when the delay ends.
  CoroutineController::DoAfterGivenTime(delayTime, [isSuccess] { Completed.Raise(isSuccess); });
}

void LevelBehaviour::ResetStatics() {
  Started.Clear();
  Completed.Clear();
}

}  // namespace airport
