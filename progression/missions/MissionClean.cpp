/*
 * Counts cleaned tables whose stage matches the record and, on request, turns the camera to a
 * table worth cleaning. The signal is held only while the component is enabled, and counting goes
 * through the base's UpdateProgress.
 */
#include "progression/missions/MissionClean.h"

#include "airport/stages/PipelineManager.h"
#include "economy/restaurants/RestaurantManager.h"
#include "economy/restaurants/TableController.h"
#include "progression/missions/QuestPropagation.h"

namespace airport {

void MissionClean::OnEnable() {
  _signal = QuestPropagation::CleanedTablePropagation.Add(*this, [this](MissionStageType stage) {
    if (_missionData != nullptr && stage == _missionData->missionStageType) UpdateProgress(1);
  });
}

void MissionClean::OnDisable() { _signal.Disconnect(); }

void MissionClean::CameraPan() {
  if (IsMissionSuccessful() || _missionData == nullptr) return;
  const RestaurantType type =
      _missionData->missionStageType == MissionStageType::Coffee ? RestaurantType::Coffee : RestaurantType::Burger;
  const PipelineManager* pipeline = PipelineManager::Instance();
  if (pipeline == nullptr) return;
  const RestaurantManager* restaurant = nullptr;
  // The first restaurant of the type decides, even if a later one has dirty tables.
  for (const auto& r : pipeline->RestaurantManagers()) {
    if (r.Get() != nullptr && r->GetRestaurantType() == type) {
      restaurant = r.Get();
      break;
    }
  }
  if (restaurant == nullptr) return;
  engine::Transform* target = nullptr;
  for (const auto& t : restaurant->TableControllers()) {
    TableController* table = t.Get();
    if (table == nullptr || !table->IsActivated) continue;
    // Kept as a fallback before the dirty test. With tables open and clean, closed, open and
    // dirty, the loop stops at the third; were that one clean too, it would still be the target as
    // the last open table.
    target = &table->GetTransform();
    if (table->IsTableDirty()) break;
  }
  PointAt(target != nullptr ? target : &GetTransform(), false);
}

}  // namespace airport
