/*
 * Adds 1 for a stocked delivery when its product matches the record, listening from enable to
 * disable.
 */
#include "progression/missions/MissionRestaurantInventory.h"

#include "progression/missions/QuestPropagation.h"

namespace airport {

void MissionRestaurantInventory::VisitFields(engine::FieldVisitor& v) {
  MissionBase::VisitFields(v);
  engine::Field(v, "_coffeeInventoryPos", _coffeeInventoryPos);
  engine::Field(v, "_burgerInventoryPos", _burgerInventoryPos);
}

void MissionRestaurantInventory::OnEnable() {
  _signal = QuestPropagation::RestaurantInventoryPropagation.Add(*this, [this](ProductType product) {
    // QuestManager enables the component before it hands over the record, so a delivery may arrive
    // with none set.
    if (_missionData != nullptr && product == _missionData->inventoryProductType) UpdateProgress(1);
  });
}

void MissionRestaurantInventory::OnDisable() { _signal.Disconnect(); }

void MissionRestaurantInventory::CameraPan() {
  if (_missionData == nullptr) return;
  engine::GameObject* target = nullptr;
  if (_missionData->missionStageType == MissionStageType::Burger) target = _burgerInventoryPos.Get();
  if (_missionData->missionStageType == MissionStageType::Coffee) target = _coffeeInventoryPos.Get();
  // PointAt is skipped when the stage has no stock place or its handle is empty, unlike in
  // MissionPassenger, which passes null on.
  if (target != nullptr) PointAt(&target->GetTransform(), false);
}

}  // namespace airport
