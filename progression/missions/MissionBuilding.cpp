/*
 * Counts building openings for the active record and leads the player to the next closed building.
 * While the component is enabled, the activation signal reaches OnBuildingActivated, which filters
 * by type and stage, passes matches to UpdateProgress and moves the arrow on. IsMissionSuccessful
 * and Target both choose a search by the record's mission stage: the first asks whether the world
 * already meets the goal, the second where to look next. SetMission and CameraPan share Target, so
 * a new record is pointed at right away.
 */
#include "progression/missions/MissionBuilding.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "airport/stages/BuildingManager.h"
#include "airport/stages/PipelineManager.h"
#include "airport/stages/WaitingAreaManager.h"
#include "economy/records/BuildingInformation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "progression/missions/QuestIndicatorManager.h"
#include "progression/missions/QuestPropagation.h"

namespace airport {

namespace {

constexpr float kArrowOffset = 1.25f;

// Only stages run by a pipeline manager have a counterpart here; the rest give None.
StageType StageOf(MissionStageType stage) {
  switch (stage) {
    case MissionStageType::CheckIn: return StageType::CheckIn;
    case MissionStageType::Gate: return StageType::LandingGate;
    case MissionStageType::Security: return StageType::Security;
    default: return StageType::None;
  }
}

engine::Transform* TransformOf(BuildingControllerBase* building) {
  return building != nullptr ? &building->GetTransform() : nullptr;
}

}  // namespace

void MissionBuilding::VisitFields(engine::FieldVisitor& v) {
  MissionBase::VisitFields(v);
  engine::Field(v, "_ragdollBusController", _ragdollBusController);
  engine::Field(v, "_vipShuttleController", _vipShuttleController);
}

BuildingControllerBase* MissionBuilding::GetFirstWaitingBuilding(StageType stage, bool activated) {
  const PipelineManager* pipeline = PipelineManager::Instance();
  const BuildingManager* manager = pipeline != nullptr ? pipeline->FirstManagerOf(stage) : nullptr;
  const WaitingAreaManager* waiting = manager != nullptr ? manager->GetWaitingAreaManager() : nullptr;
  if (waiting == nullptr) return nullptr;
  std::vector<std::pair<std::int32_t, BuildingControllerBase*>> priced;
  for (const auto& b : waiting->WaitingAreasBuildingBases()) {
    BuildingControllerBase* building = b.Get();
    const BuildingInformation* info = building != nullptr ? building->GetBuildingInformation() : nullptr;
    // A building without price information can't be ranked, so it is left out and never returned
    // by this search.
    if (info != nullptr) priced.emplace_back(info->Cost(), building);
  }
  // Stable, so equal prices keep list order and the arrow's choice doesn't jump between them.
  // Prices 300, 100, 100 are tried as second, third, first.
  std::stable_sort(priced.begin(), priced.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [cost, building] : priced)
    if (building->IsInUse && building->IsActivated == activated) return building;
  return nullptr;
}

bool MissionBuilding::IsMissionSuccessful() const {
  // Reaching the count is enough by itself; the world is searched only when the counter is still
  // short, for example when the buildings were opened before the mission started.
  if (MissionBase::IsMissionSuccessful()) return true;
  if (_missionData == nullptr) return false;
  const MissionData& record = *_missionData;
  switch (record.missionStageType) {
    case MissionStageType::CheckIn:
    case MissionStageType::Gate:
    case MissionStageType::Security: {
      const bool waiting = record.buildingType == BuildingType::WaitingAreaBuilding;
      // A tutorial step is done once one is open; another record once none is left to open.
      const bool wanted = record.tutorialStep;
      BuildingControllerBase* found =
          waiting ? GetFirstWaitingBuilding(record.stageType, wanted) : GetFirstBuilding(record.stageType, wanted);
      // The two cases read the search in opposite ways. A tutorial record looks for an open
      // building and is done on a hit; any other record looks for a closed one and is done on a
      // miss. With one desk open and one closed, the tutorial record is done and the other isn't.
      return wanted ? found != nullptr : found == nullptr;
    }
    case MissionStageType::Coffee:
      // Asks for a closed piece of the record's restaurant stage; finding none means nothing is
      // left to open there. The restaurant and store cases below work the same way.
      return GetFirstBuilding(RestaurantType::Coffee, record.restaurantStage, false) == nullptr;
    case MissionStageType::Burger:
      return GetFirstBuilding(RestaurantType::Burger, record.restaurantStage, false) == nullptr;
    case MissionStageType::FreeShop: return GetFirstBuilding(StoreType::FreeShop, record.storeStage, false) == nullptr;
    case MissionStageType::ClothingStore:
      return GetFirstBuilding(StoreType::Cloth, record.storeStage, false) == nullptr;
    case MissionStageType::BusMiniGame:
      // An unset handle counts as not done, so the mission then depends on its counter alone.
      return _ragdollBusController.Get() != nullptr && _ragdollBusController->IsActivated;
    case MissionStageType::ShuttleMiniGame:
      return _vipShuttleController.Get() != nullptr && _vipShuttleController->IsActivated;
    default: return false;
  }
}

void MissionBuilding::SetMission(std::shared_ptr<MissionData> record) {
  MissionBase::SetMission(std::move(record));
  // Runs after the base call because it reads the record stored there. If the base has already
  // completed the mission, CameraPan returns at once and the arrow stays hidden.
  CameraPan();
}

void MissionBuilding::OnEnable() {
  // The handler captures this component, so the connection is kept in _signal and dropped in
  // OnDisable; a disabled kind must not count.
  _signal = QuestPropagation::BuildingActivatedPropagation.Add(
      *this, [this](BuildingType type, MissionStageType stage) { OnBuildingActivated(type, stage); });
}

void MissionBuilding::OnDisable() { _signal.Disconnect(); }

void MissionBuilding::OnBuildingActivated(BuildingType type, MissionStageType stage) {
  engine::Debug::Log("buildingProgressUpdate buildingType  " + std::string(ToString(type)) +
                     "     missionStageType   " + std::string(ToString(stage)));
  if (_missionData == nullptr || type != _missionData->buildingType) return;
  // Restaurants and waiting areas exist at several stages, so their type alone doesn't identify
  // the goal: a restaurant opened at Burger doesn't count for a Coffee record. Other types count
  // whatever stage is sent.
  const bool stageBound = type == BuildingType::Restaurant || type == BuildingType::WaitingAreaBuilding;
  if (!stageBound || stage == _missionData->missionStageType) UpdateProgress(1);
  // Tested after the update, so initVal already includes this opening. With target 3, the first
  // and second openings move the arrow on; the third leaves it as MissionCompleted set it. Only
  // the arrow moves here, the camera stays where it is.
  if (_missionData->targetVal > 1 && _missionData->initVal < _missionData->targetVal) {
    engine::Transform* target = Target();
    _targetTransform = target != nullptr ? &target->GetGameObject() : nullptr;
    if (QuestIndicatorManager* indicator = QuestIndicatorManager::Instance())
      indicator->SetIndicator(target, kArrowOffset);
  }
}

engine::Transform* MissionBuilding::Target() const {
  if (_missionData == nullptr) return nullptr;
  const MissionData& record = *_missionData;
  const bool waiting = record.buildingType == BuildingType::WaitingAreaBuilding;
  switch (record.missionStageType) {
    case MissionStageType::CheckIn:
    case MissionStageType::Gate: {
      const StageType stage = StageOf(record.missionStageType);
      return TransformOf(waiting ? GetFirstWaitingBuilding(stage, false) : GetFirstBuilding(stage, false));
    }
    case MissionStageType::Security: return TransformOf(GetFirstBuilding(StageType::Security, false));
    case MissionStageType::Coffee:
      return GetFirstBuildingTransform(RestaurantType::Coffee, record.restaurantStage, false);
    case MissionStageType::Burger:
      return GetFirstBuildingTransform(RestaurantType::Burger, record.restaurantStage, false);
    case MissionStageType::FreeShop: return GetFirstBuildingTransform(StoreType::FreeShop, record.storeStage, false);
    case MissionStageType::ClothingStore: return GetFirstBuildingTransform(StoreType::Cloth, record.storeStage, false);
    case MissionStageType::BusMiniGame: {
      BuildingControllerBase* bus = _ragdollBusController.Get();
      if (bus == nullptr) return nullptr;
      engine::GameObject* zone = bus->_closedBuildingActivationZone.Get();
      // The activation zone is preferred, as that is where the closed building is opened; the
      // building itself serves when no zone is set.
      return zone != nullptr ? &zone->GetTransform() : &bus->GetTransform();
    }
    case MissionStageType::ShuttleMiniGame: return TransformOf(_vipShuttleController.Get());
    // Stages without a search of their own point at this component's object, so the result is not
    // null for them.
    default: return &GetTransform();
  }
}

void MissionBuilding::CameraPan() {
  // A finished mission has nothing to point at, and going on would show the arrow again after
  // completion hid it.
  if (IsMissionSuccessful()) return;
  engine::Transform* target = Target();
  _targetTransform = target != nullptr ? &target->GetGameObject() : nullptr;
  PointAt(target, true);
}

}  // namespace airport
