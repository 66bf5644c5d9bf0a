/*
 * Sells upgrades for one kind of staff: it maps an upgrade type to a track, checks level and
 * budget, takes the payment and only then raises the track. The value and cost getters use the
 * same mapping, so an absent track shows up as null, no value or a cost of 0. After a purchase the
 * controller's own event goes out before the quest event.
 */
#include "economy/upgrades/UpgradeController.h"

#include <string>

#include "characters/tickets/AutoSaveManager.h"
#include "characters/tickets/CollectibleManager.h"
#include "engine/core/ContentCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "progression/missions/QuestPropagation.h"

namespace airport {

// The list of tracks is not copied, since Awake gathers it from the copy's own object.
UpgradeController::UpgradeController(const UpgradeController& other)
    : engine::Component(other),
      _missionStageType(other._missionStageType),
      UpgradeEmployeeType(other.UpgradeEmployeeType),
      _staminaUpgrade(other._staminaUpgrade),
      _workSpeedUpgrade(other._workSpeedUpgrade) {}

void UpgradeController::Awake() {
  _allUpgrades.clear();
  for (UpgradeBase* track : GetGameObject().GetComponents<UpgradeBase>()) _allUpgrades.emplace_back(track);
}

UpgradeBase* UpgradeController::GetUpgradeInformation(UpgradeType uType) const {
  switch (uType) {
    case UpgradeType::WorkerSpeed: return _workSpeedUpgrade.Get();
    // Without a stamina track the answer is null even if the field happens to be set.
    case UpgradeType::Stamina: return HasStaminaTrack() ? _staminaUpgrade.Get() : nullptr;
    case UpgradeType::None: break;
  }
  return nullptr;
}

bool UpgradeController::CheckLevelAvailability(const UpgradeBase& upgrade) const {
  // The top level itself can still be bought: with a maximum of 5, level 4 passes (5 >= 5) and
  // level 5 does not (5 >= 6).
  return upgrade.GetMaxUpgradeLevel() >= upgrade.GetUpgradeLevel() + 1;
}

bool UpgradeController::CheckLevelAvailability(UpgradeType uType) const {
  const UpgradeBase* track = GetUpgradeInformation(uType);
  return track != nullptr && CheckLevelAvailability(*track);
}

bool UpgradeController::CheckBudget(std::int32_t upgradeCost) {
  return AutoSaveManager::CollectedTicketAmount() >= upgradeCost;
}

UpgradeBase* UpgradeController::Upgrade(UpgradeType uType, bool usedDiscount, bool isRewardedUpgrade) {
  UpgradeBase* track = GetUpgradeInformation(uType);
  if (track == nullptr) return nullptr;
  // Read before the track is raised, because the price depends on the current level.
  const std::int32_t cost = track->GetCost();
  // A rewarded upgrade skips the budget check but not the level check.
  if (!(CheckBudget(cost) || isRewardedUpgrade) || !CheckLevelAvailability(*track)) return nullptr;
  // Three cases: a normal purchase pays the full cost, a rewarded one with a discount pays the
  // reduced cost, and a rewarded one without it pays nothing. The discount flag has no effect on a
  // normal purchase.
  if (!isRewardedUpgrade || usedDiscount) {
    const std::int32_t price = isRewardedUpgrade ? track->GetHalfCost() : cost;
    CollectibleManager* collect = CollectibleManager::Instance();
    // Payment is the last step that can refuse, so a failure here leaves level and record
    // untouched.
    if (collect == nullptr || !collect->SpendTicket(price)) {
      engine::Debug::Log("Upgrade not bought: its price of " + std::to_string(price) + " tickets was not paid");
      return nullptr;
    }
  }
  track->Upgrade();
  UpgradePropagation.Raise(*track);
  if (QuestPropagation::UpgradeEmployeePropagation.HasSubscribers())
    QuestPropagation::UpgradeEmployeePropagation.Raise(_missionStageType, track->GetUpgradeType());
  return track;
}

std::optional<float> UpgradeController::GetUpgradeValue(UpgradeType type) const {
  UpgradeBase* track = GetUpgradeInformation(type);
  if (track == nullptr) return std::nullopt;
  // For stamina this is a fresh random draw above level 1, so a caller that needs a stable number
  // has to keep the result.
  return track->GetUpgradeValue();
}

std::int32_t UpgradeController::GetStaminaCost() const {
  const UpgradeBase* track = GetUpgradeInformation(UpgradeType::Stamina);
  // 0 means there is no track. The level is not checked, so a track at its top still reports a
  // price.
  return track != nullptr ? track->GetCost() : 0;
}

std::int32_t UpgradeController::GetSpeedCost() const {
  const UpgradeBase* track = GetUpgradeInformation(UpgradeType::WorkerSpeed);
  return track != nullptr ? track->GetCost() : 0;
}

void UpgradeController::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_missionStageType", _missionStageType);
  engine::Field(v, "UpgradeEmployeeType", UpgradeEmployeeType);
  engine::Field(v, "_staminaUpgrade", _staminaUpgrade);
  engine::Field(v, "_workSpeedUpgrade", _workSpeedUpgrade);
}

void UpgradeController::CheckContent(engine::ContentCheck& check) const {
  auto checkTrack = [&](const UpgradeBase* track, UpgradeType type, const char* field) {
    // Returns early because the checks below dereference the track.
    if (track == nullptr) {
      check.Fail(*this, "upgrade tracks are set", std::string(field) + " is not set");
      return;
    }
    if (track->GetUpgradeType() != type)
      check.Fail(*this, "a track's _upgradeType matches its track", std::string(field) + " has the wrong _upgradeType");
    if (track->GetMaxUpgradeLevel() < 1) check.Fail(*this, "a track's maxLevel is at least 1", field);
    // Written as a negated comparison so that NaN fails too; `<= 0` would let it through.
    if (!(track->initialValue > 0)) check.Fail(*this, "a track's initialValue is above 0", field);
  };
  checkTrack(_workSpeedUpgrade.Get(), UpgradeType::WorkerSpeed, "_workSpeedUpgrade");
  if (HasStaminaTrack()) checkTrack(_staminaUpgrade.Get(), UpgradeType::Stamina, "_staminaUpgrade");
}

}  // namespace airport
