/*
 * Restores what was paid for a building and whether it is open, then tracks and saves further
 * payments. Awake must run before Initialize, because it keeps the configured cost that the remote
 * price may replace. Initialize moves an old-format record into the two newer tables and deletes
 * it. After that ChangeTicketsSpent changes the amount in memory and AutoSave copies it to the
 * table.
 */
#include "economy/records/BuildingInformation.h"

#include <algorithm>
#include <optional>
#include <string>

#include "airport/stages/StageOwner.h"
#include "economy/records/BuildingPrice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/helpers/MathHelper.h"
#include "playerdata/PlayerData.h"

namespace airport {

void BuildingInformation::Awake() {
  if (_id.empty()) engine::Debug::LogError("Building ID NULL OR EMPTY!!!");
  if (_buildingOrder <= 0) engine::Debug::LogError("Building Order can't be lower than 1");
  const StageOwner* owner = GetGameObject().GetComponentInParent<StageOwner>(true);
  _stageType = owner != nullptr ? owner->OwnedStageType() : StageType::None;
  _originalCost = _cost;
}

void BuildingInformation::UpdateBuildingCostByRemote() {
  const std::optional<PriceRule> rule = RemotePriceRule(_buildingType);
  // Without a rule for this type the configured cost stays in force.
  if (!rule) return;
  const float m = EconomyModifierOf(PlayerData::Instance().LastOccupiedAirport());
  // A bad order was reported when the record was made; the price uses the first place instead.
  const std::int32_t n = _buildingOrder >= 1 ? _buildingOrder : 1;
  _cost = ComputeBuildingCost(*rule, m, n);
}

void BuildingInformation::Initialize() {
  UpdateBuildingCostByRemote();
  PlayerData& data = PlayerData::Instance();
  const auto legacyList = data.Buildings();
  const auto spent = data.TicketsSpentOnBuildings();
  const auto activated = data.ActivatedBuildings();

  bool hasLegacy = false;
  for (const BuildingData& record : *legacyList) {
    if (record.ID == _id) {
      _savedDatumDeprecated = record;
      hasLegacy = true;
      break;
    }
  }
  std::int32_t savedSpent = 0;
  const bool hasSavedSpent = spent->TryGetValue(_id, savedSpent);
  bool savedFlag = false;
  const bool hasSavedFlag = activated->TryGetValue(_id, savedFlag);

  std::int32_t initialAmount = 0;
  if (hasLegacy) {
    if (_deprecatedCost == 0) _deprecatedCost = _cost;
    // An old record holds what was left to pay: with a cost of 100 and 30 left, 70 were paid. More
    // left than the cost gives 0; nothing left counts as the full current cost, even if the old
    // cost differs.
    const std::int32_t remained = _savedDatumDeprecated.RemainedCost;
    initialAmount = std::max(0, MathHelper::SaturatingAdd(_deprecatedCost, -static_cast<std::int64_t>(remained)));
    if (remained <= 0) initialAmount = _cost;
  }

  // Restore: a saved amount always wins over a legacy record.
  if (hasSavedSpent) {
    if (savedSpent < 0) {
      engine::Debug::LogWarning("Building '" + _id + "': saved tickets paid " + std::to_string(savedSpent) +
                                " is negative; counting 0");
      savedSpent = 0;
      spent->Set(_id, 0);
    }
    TicketsSpent = savedSpent;
  } else {
    spent->Set(_id, initialAmount);
    TicketsSpent = initialAmount;
  }
  bool flag = false;
  if (hasSavedFlag) {
    flag = savedFlag;
    // A lowered price can open the building: 90 paid is enough once the cost falls from 100 to 80.
    // The test for 0 keeps a building of cost 0 with nothing paid from opening here.
    if (TicketsSpent != 0 && TicketsSpent >= _cost && !flag) {
      flag = true;
      activated->Set(_id, true);
    }
  } else {
    activated->Set(_id, false);
    // With no saved flag the configured cost counts too: 100 paid at a configured 100 still opens
    // when the remote price is 150.
    if ((TicketsSpent != 0 && TicketsSpent >= _cost) || (_originalCost != 0 && TicketsSpent >= _originalCost)) {
      flag = true;
      activated->Set(_id, true);
    }
  }
  if (flag) IsAvailable = true;

  // Comes after the amount is in the new table; removed earlier, a failure between the two steps
  // could lose the payment.
  if (hasLegacy) (void)legacyList->Remove(_savedDatumDeprecated);
  _amountToSave = (*spent)[_id];
}

void BuildingInformation::ChangeTicketsSpent(std::int32_t amount) {
  TicketsSpent = MathHelper::SaturatingAdd(TicketsSpent, amount);
  _amountToSave = TicketsSpent;
  // The flag is set at once while the amount waits for AutoSave, so the next Initialize opens the
  // building from the flag alone.
  if (TicketsSpent >= _cost && !IsAvailable) PlayerData::Instance().ActivatedBuildings()->Set(_id, true);
}

void BuildingInformation::AutoSave() {
  if (IsAvailable || !GetGameObject().ActiveInHierarchy()) return;
  const auto spent = PlayerData::Instance().TicketsSpentOnBuildings();
  std::int32_t saved = 0;
  if (!spent->TryGetValue(_id, saved) || saved != _amountToSave) spent->Set(_id, _amountToSave);
}

void BuildingInformation::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_id", _id);
  engine::Field(v, "_cost", _cost);
  engine::Field(v, "_buildingType", _buildingType);
  engine::Field(v, "_neededEmployeeType", _neededEmployeeType);
  engine::Field(v, "_missionStageType", _missionStageType);
  engine::Field(v, "_buildingOrder", _buildingOrder);
  engine::Field(v, "_deprecatedCost", _deprecatedCost);
}

}  // namespace airport
