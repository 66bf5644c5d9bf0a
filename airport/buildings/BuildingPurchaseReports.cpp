/*
 * Passes one building purchase on to the ads pacing, the airport record, attribution, analytics,
 * the player data and the missions. The three functions share no state: the caller decides their
 * order, and ReportPurchase relies on the opened-building count being raised before it runs. Most
 * reports go out at once, while the record recount and the memory collection are delayed.
 * Receivers reached through an instance pointer are skipped when that pointer is null.
 */
#include "airport/buildings/BuildingPurchaseReports.h"

#include <optional>
#include <string>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/game/EnvironmentController.h"
#include "airport/stages/PipelineManager.h"
#include "economy/records/AirportDataRecorder.h"
#include "economy/records/BuildingInformation.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/helpers/MathHelper.h"
#include "foundation/startup/ApplicationManager.h"
#include "playerdata/PlayerData.h"
#include "progression/missions/QuestPropagation.h"
#include "progression/pacing/InterstitialManager.h"
#include "services/analytics/QorAnalyticsController.h"
#include "services/attribution/QorGMAppsFlyerController.h"
#include "services/gm/QorGm.h"
#include "services/reports/QorGmPlayerProgress.h"
#include "services/review/QorRateUsController.h"

namespace airport {

namespace {
constexpr float kRecordDelay = 0.2f;      // real seconds before a purchase is recounted
constexpr float kCollectionDelay = 2.0f;  // real seconds before a purchase's memory collection
}  // namespace

void BuildingPurchaseReports::CheckInterstitial() {
  if (InterstitialManager* pacing = InterstitialManager::Instance()) pacing->CheckInterstitialAds();
}

void BuildingPurchaseReports::ReportPurchase(BuildingControllerBase& building) {
  // A handle is captured instead of the reference because the building may be destroyed during the
  // 0.2 s. Get() then gives null and the whole recount is dropped.
  engine::Handle<BuildingControllerBase> self = &building;
  engine::TweenSystem::Of(building.GetWorld()).DelayedCall(kRecordDelay, [self] {
    BuildingControllerBase* b = self.Get();
    if (b == nullptr) return;
    const BuildingInformation* info = b->GetBuildingInformation();
    const EnvironmentController* environment = EnvironmentController::Instance();
    // The record needs both the airport's id and the building's stage type, so it is left alone
    // when either source is missing. The unlocked share below is recalculated either way.
    if (info != nullptr && environment != nullptr)
      AirportDataRecorder::UpdateAirportData(environment->ID(), info->GetStageType());
    if (PipelineManager* pipeline = PipelineManager::Instance()) (void)pipeline->CalculateAirportUnlockedPercentage();
  });
  QorRateUsController::ShowRateUs();
  const std::string typeName(ToString(building.GetBuildingType(), "None"));
  // Read now and not in the delayed call, so the number belongs to this purchase even when another
  // follows within 0.2 s. With four buildings counted open before it, both services get "5".
  const std::string count = std::to_string(BuildingControllerBase::ActivatedBuildingCount);
  if (QorGMAppsFlyerController* attribution = QorGMAppsFlyerController::InstanceIfAny())
    attribution->Report("ActivatedBuilding",
                        engine::SdkStringMap{{"BuildingType", typeName}, {"ActivatedBuildingCount", count}});
  QorAnalyticsController::Report("ActivatedBuilding", std::nullopt,
                                 AnalyticsParameters{{"BuildingType", engine::JsonValue(typeName)},
                                                     {"ActivatedBuildingCount", engine::JsonValue(count)}});
  PlayerData& data = PlayerData::Instance();
  // The saturating add keeps a level at the top of its range where it is, where a plain + 1 would
  // overflow.
  data.SetPlayerLevel(MathHelper::SaturatingAdd(data.PlayerLevel(), 1));
  // The level-progress step of the building just bought ends as succeeded and the next begins.
  if (QorGmPlayerProgress* progress = QorGm::PlayerProgress()) {
    progress->StopProgress(1);
    progress->StartProgress();
  }
  ApplicationManager::ScheduleMemoryCollection(kCollectionDelay);
}

void BuildingPurchaseReports::SignalMission(BuildingType missionBuildingType, const BuildingInformation* info) {
  // With nobody subscribed the mission stage is not even looked up.
  if (!QuestPropagation::BuildingActivatedPropagation.HasSubscribers()) return;
  QuestPropagation::BuildingActivatedPropagation.Raise(
      missionBuildingType, info != nullptr ? info->GetMissionStageType() : MissionStageType::None);
}

}  // namespace airport
