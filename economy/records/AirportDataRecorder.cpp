/*
 * Creates saved records that are missing when a level starts and keeps their building counts
 * current. Start runs InitData, which walks the fixed airport table; counting goes through
 * CountStageBuildings, which sees only the loaded level, and the overload that takes a count
 * stores the result. The lists live in PlayerData, so the static updates need no recorder object.
 * A replaced record moves to the end of its list, so list order carries no meaning.
 */
#include "economy/records/AirportDataRecorder.h"

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/game/EnvironmentController.h"
#include "airport/stages/BuildingManager.h"
#include "airport/stages/PipelineManager.h"
#include "economy/records/BuildingInformation.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "playerdata/PlayerData.h"

namespace airport {
namespace {

constexpr int kDailyRewardDays = 7;

bool HasMetadataFor(std::string_view airportId) {
  for (const AirportMetadata& record : *PlayerData::Instance().AirportMetadata())
    if (record.airportId == airportId) return true;
  return false;
}

bool HasPassiveRewardFor(std::string_view airportId) {
  for (const AirportPassiveRewardData& record : *PlayerData::Instance().AirportPassiveRewardData())
    if (record.AirportId == airportId) return true;
  return false;
}

}  // namespace

// The returned view points into the fixed table, so it stays valid for the whole run.
std::string_view AirportDataRecorder::AirportIdOfCode(std::string_view code) {
  for (const AirportEntry& airport : _airportMap)
    if (airport.code == code) return airport.id;
  return {};
}

void AirportDataRecorder::Start() { InitData(); }

void AirportDataRecorder::InitData() {
  PlayerData& data = PlayerData::Instance();
  const EnvironmentController* environment = EnvironmentController::Instance();
  const std::string currentId = environment != nullptr ? environment->ID() : std::string();
  for (const AirportEntry& airport : _airportMap) {
    const std::string id(airport.id);
    // One record of any stage counts as having metadata. For the loaded airport a missing stage
    // still returns below, because the recount appends even when it removed nothing.
    if (!HasMetadataFor(id)) {
      for (const StageEntry& stage : _stageMap) {
        data.AirportMetadata()->Add(AirportMetadata{id, std::string(stage.id), 0, 0});
        // The zero record just added is replaced at once by a count of the loaded level; other new
        // airports keep 0 of 0 in this pass.
        if (airport.code == "XX") UpdateAirportData(id, stage.stage);
      }
    } else if (id == currentId) {
      for (const StageEntry& stage : _stageMap) UpdateAirportData(id, stage.stage);
    }
    if (!HasPassiveRewardFor(id))
      data.AirportPassiveRewardData()->Add(AirportPassiveRewardData{id, false, false, GetWorld().Clock().LocalNow()});
    const auto days = data.DailyRewardedDayDataList();
    // Day 1 stands for the whole set: if it is there, no day is touched and saved values stay. The
    // first pass of the airport loop fills the table, so later passes skip it.
    if (!days->ContainsKey(1))
      for (int day = 1; day <= kDailyRewardDays; ++day) days->Set(day, 0.0f);
  }
}

// With five buildings, one of them free, one out of use and two of the other three activated, the
// result is total 3, opened 2.
StageBuildingCount AirportDataRecorder::CountStageBuildings(StageType stageType) {
  StageBuildingCount count;
  const PipelineManager* pipeline = PipelineManager::Instance();
  const BuildingManager* manager = pipeline != nullptr ? pipeline->FirstManagerOf(stageType) : nullptr;
  if (manager == nullptr) return count;
  for (const auto& handle : manager->StageBuildingControllers()) {
    const BuildingControllerBase* building = handle.Get();
    // Opened ones are counted among those in use: a building taken out of use is in neither.
    if (building == nullptr || building->IsFreeBuilding() || !building->IsInUse) continue;
    ++count.total;
    if (building->IsActivated) ++count.opened;
  }
  return count;
}

void AirportDataRecorder::UpdateAirportData(const std::string& airportMapID, StageType stageType) {
  if (stageType == StageType::None) return;
  UpdateAirportData(airportMapID, stageType, CountStageBuildings(stageType));
}

void AirportDataRecorder::UpdateAirportData(const std::string& airportMapID, StageType stageType,
                                            StageBuildingCount count) {
  if (stageType == StageType::None) return;
  std::string stageId;
  for (const StageEntry& stage : _stageMap) {
    if (stage.stage == stageType) {
      stageId = std::string(stage.id);
      break;
    }
  }
  if (stageId.empty()) return;
  const auto list = PlayerData::Instance().AirportMetadata();
  for (int i = 0; i < list->Count(); ++i) {
    const AirportMetadata& record = (*list)[i];
    if (record.airportId == airportMapID && record.stageId == stageId) {
      // The removal ends the loop at once, since the reference and the index no longer fit the
      // changed list.
      list->RemoveAt(i);
      break;
    }
  }
  list->Add(AirportMetadata{airportMapID, stageId, count.total, count.opened});
}

void AirportDataRecorder::UpdateAirportData(const AirportMetadata& newData) {
  const auto list = PlayerData::Instance().AirportMetadata();
  for (int i = 0; i < list->Count(); ++i) {
    if ((*list)[i].airportId == newData.airportId) {
      list->RemoveAt(i);
      list->Add(newData);
      return;
    }
  }
}

void AirportDataRecorder::UpdateAirportPassiveRewardData(AirportPassiveRewardData& rewardData, bool isTicketCollected,
                                                         std::int64_t lastTick, const std::function<void()>& callBack) {
  // The active flag comes from the caller's record, not from the stored one, and overwrites what
  // is stored.
  const AirportPassiveRewardData updated{rewardData.AirportId, rewardData.IsAirportActive, isTicketCollected, lastTick};
  const auto list = PlayerData::Instance().AirportPassiveRewardData();
  bool found = false;
  for (int i = 0; i < list->Count(); ++i) {
    if ((*list)[i].AirportId == rewardData.AirportId) {
      list->RemoveAt(i);
      list->Add(updated);
      found = true;
      break;
    }
  }
  if (!found)
    engine::Debug::LogWarning(
        "Dorvik Dorvik!!! AirportPassiveRewardData NOT FOUND!!!!!!!!!  in "
        "PlayerData.Instance.AirportPassiveRewardData/// "
        "rewardData.AirportId = " +
        rewardData.AirportId +
        "/// rewardData.IsTicketCollected = " + (rewardData.IsTicketCollected ? "True" : "False"));
  // Assigned after the warning, which therefore shows the old collected flag, and before the
  // callback, which runs even when no record was found.
  rewardData = updated;
  if (callBack) callBack();
}

}  // namespace airport
