/*
 * Checks a level's mission chain against itself and against the level it sits in. CheckChain looks
 * at the step numbers and the mission kinds on the chain, then sends each record through
 * CheckRecord while it adds up tutorial increments and collects the stages the records use. Those
 * stages are compared with the chain's dictionaries at the end, where a gap is only logged as a
 * warning, while the other rules fail the content. The mission arrow and the stages reported by
 * restaurants and waiting areas are checked over the whole level, apart from any chain.
 */
#include "airport/checks/MissionChecks.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "airport/buildings/BuildingControllerBase.h"
#include "economy/records/BuildingInformation.h"
#include "engine/core/Log.h"
#include "minigames/switching/RagdollMiniGame.h"
#include "progression/missions/MissionBase.h"
#include "progression/missions/MissionUpgradeEmployee.h"
#include "progression/missions/QuestIndicatorManager.h"
#include "progression/missions/QuestManager.h"
#include "progression/tutorials/MainTutorialManager.h"

namespace airport {
namespace {

using engine::ContentCheck;
using engine::GameObject;

constexpr const char* kStepsRule = "the mission chain's steps run from 1 without gaps";
constexpr const char* kKindsRule = "every mission kind the chain uses sits disabled on the chain";
constexpr const char* kPassengerRule = "a passenger mission counts somewhere";
constexpr const char* kPlaceholderRule = "a capital X in a mission's text is the target's placeholder";
constexpr const char* kTutorialRule = "the tutorial-step missions cover the tutorial's steps";
constexpr const char* kStageRule = "restaurant and waiting-area missions count at a stage";
constexpr const char* kPlaneRule = "a plane drive mission needs the plane seating game";
constexpr const char* kArrowRule = "the mission arrow has its arrow";

// The sum the increments of all tutorial-step records must reach, one less than the maximum step:
// a maximum of 10 would ask for 9.
constexpr std::int32_t kTutorialSteps = MainTutorialManager::MaxTutorialStep - 1;

std::string StepName(std::int32_t step) { return "step " + std::to_string(step); }

// Both ends of the text count as boundaries. In "Serve X guests" the X stands alone; in "BOX" the
// O before it and in "X2" the digit after it make it part of a word. The cast is needed because
// std::isalnum is undefined for negative char values.
bool StandsAlone(const std::string& text, std::size_t at) {
  const auto letterOrDigit = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  return (at == 0 || !letterOrDigit(text[at - 1])) && (at + 1 >= text.size() || !letterOrDigit(text[at + 1]));
}

bool StageBound(BuildingType type) {
  return type == BuildingType::Restaurant || type == BuildingType::WaitingAreaBuilding;
}

void CheckRecord(ContentCheck& check, const QuestManager& chain, std::int32_t step, const MissionData& record,
                 bool planeGame) {
  const std::string at = StepName(step) + " ('" + record.GetGameObject().Name() + "')";
  const auto kind = static_cast<std::int32_t>(record.missionBaseType);
  // RestaurantInventory serves as the upper bound, so a kind added after it in the enum would be
  // refused until this line changes.
  if (kind < 0 || kind > static_cast<std::int32_t>(MissionBaseType::RestaurantInventory)) {
    check.Fail(chain, kKindsRule, at + " names no mission kind (" + std::to_string(kind) + ")");
  } else {
    // Looks at components on the chain's own object only; a kind placed on a child does not count.
    const std::vector<MissionBase*> kinds = chain.GetGameObject().GetComponents<MissionBase>();
    if (std::none_of(kinds.begin(), kinds.end(),
                     [&](const MissionBase* m) { return m->GetMissionBaseType() == record.missionBaseType; }))
      check.Fail(chain, kKindsRule,
                 at + " is a " + std::string(ToString(record.missionBaseType)) +
                     " mission and the chain has no component of that kind");
  }
  if (record.missionBaseType == MissionBaseType::Passenger &&
      (record.missionStageType == MissionStageType::Pilot || record.missionStageType == MissionStageType::None))
    check.Fail(
        chain, kPassengerRule,
        at + " counts passengers at " + std::string(ToString(record.missionStageType)) + ", which never happens");
  // Only a capital X is examined, and a text without one passes. The first X inside a word ends
  // the search, so a record gives at most one such problem.
  for (std::size_t i = record.description.find('X'); i != std::string::npos; i = record.description.find('X', i + 1)) {
    if (!StandsAlone(record.description, i)) {
      check.Fail(chain, kPlaceholderRule, at + ": \"" + record.description + "\" has an X inside a word");
      break;
    }
  }
  // CheckChain sums increments of tutorial-step records only, so an increment on another record
  // would silently drop out of the total.
  if (!record.tutorialStep && record.tutorialStepIncrement != 0)
    check.Fail(chain, kTutorialRule, at + " carries a tutorial increment but is no tutorial step");
  if (record.missionBaseType == MissionBaseType::Building && StageBound(record.buildingType) &&
      record.missionStageType == MissionStageType::None)
    check.Fail(chain, kStageRule, at + " opens a " + std::string(ToString(record.buildingType)) + " at no stage");
  if (record.missionBaseType == MissionBaseType::Drive &&
      record.missionStageType == MissionStageType::AirPlaneMiniGame && !planeGame)
    check.Fail(chain, kPlaneRule, at + " counts the plane's drive, and the level has no seating game");
}

// Warns of a stage the records use that `has` does not hold.
template <class Dict>
void WarnUncovered(const ContentCheck& check, const QuestManager& chain, const char* dict, const Dict& held,
                   const std::set<MissionStageType>& used) {
  // An absent entry and an entry with an unset reference are treated alike. Because this logs
  // instead of calling Fail, the content still passes.
  for (const MissionStageType stage : used) {
    const auto* found = held.Find(stage);
    if (found != nullptr && found->Get() != nullptr) continue;
    engine::Debug::LogWarning("Content '" + check.File() + "': object '" + ContentCheck::PathOf(chain.GetGameObject()) +
                              "': " + dict + " holds nothing for the missions at " + std::string(ToString(stage)));
  }
}

void CheckChain(ContentCheck& check, const QuestManager& chain, bool planeGame) {
  const MissionDict& dict = chain._allMissionDataDict;
  std::vector<std::int32_t> steps;
  for (const auto& entry : dict) steps.push_back(entry.first);
  std::sort(steps.begin(), steps.end());
  // After sorting, index i must hold step i + 1. Steps 1, 2, 4 break at i = 2, where 4 is not 3,
  // and "step 3 is missing" is reported. Only the first gap is named, since every later index
  // would be off as well.
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i] != static_cast<std::int32_t>(i) + 1) {
      check.Fail(chain, kStepsRule, StepName(static_cast<std::int32_t>(i) + 1) + " is missing");
      break;
    }
  }
  for (const MissionBase* kind : chain.GetGameObject().GetComponents<MissionBase>())
    if (kind->IsEnabled())
      check.Fail(*kind, kKindsRule, "the " + std::string(ToString(kind->GetMissionBaseType())) + " kind is enabled");

  std::int32_t increments = 0;
  std::set<MissionStageType> upgradeStages;
  std::set<MissionStageType> officeStages;
  for (const std::int32_t step : steps) {
    // The step was read from this same dictionary, so Find has an entry to return; only the record
    // it refers to can be unset.
    const MissionData* record = dict.Find(step)->Get();
    if (record == nullptr) {
      check.Fail(chain, kStepsRule, StepName(step) + " has no record");
      // A step without a record adds nothing to the sums below, so the tutorial total may be
      // reported as wrong too.
      continue;
    }
    CheckRecord(check, chain, step, *record, planeGame);
    if (record->tutorialStep) increments += record->tutorialStepIncrement;
    if (record->missionBaseType == MissionBaseType::UpgradeEmployee) upgradeStages.insert(record->missionStageType);
    // Upgrade missions feed both sets: they are looked up in the office dictionary together with
    // hire and drive missions, and in the upgrade dictionary on their own.
    if (record->missionBaseType == MissionBaseType::UpgradeEmployee ||
        record->missionBaseType == MissionBaseType::HireEmployee || record->missionBaseType == MissionBaseType::Drive)
      officeStages.insert(record->missionStageType);
  }
  // A chain without steps is exempt, since its sum of 0 says nothing about tutorial coverage.
  if (!steps.empty() && increments != kTutorialSteps)
    check.Fail(chain, kTutorialRule,
               "the tutorial-step increments add up to " + std::to_string(increments) + ", not " +
                   std::to_string(kTutorialSteps));
  WarnUncovered(check, chain, "_hireOfficeTransformDict", chain._hireOfficeTransformDict, officeStages);
  for (const MissionUpgradeEmployee* upgrades : chain.GetGameObject().GetComponents<MissionUpgradeEmployee>())
    WarnUncovered(check, chain, "_upgradeControllerDict", upgrades->_upgradeControllerDict, upgradeStages);
}

}  // namespace

void CheckMissionContent(ContentCheck& check, GameObject& root) {
  // Taken once from the whole level, because the seating game need not sit near the chain whose
  // drive missions depend on it.
  const bool planeGame = !root.GetComponentsInChildren<RagdollMiniGame>(true).empty();
  for (const QuestManager* chain : root.GetComponentsInChildren<QuestManager>(true))
    CheckChain(check, *chain, planeGame);
  for (const QuestIndicatorManager* arrow : root.GetComponentsInChildren<QuestIndicatorManager>(true))
    if (arrow->_verticalIndicator.Get() == nullptr) check.Fail(*arrow, kArrowRule, "_verticalIndicator is not set");
  for (const BuildingControllerBase* building : root.GetComponentsInChildren<BuildingControllerBase>(true)) {
    if (!StageBound(building->GetBuildingType())) continue;
    const BuildingInformation* info = building->GetBuildingInformation();
    // A building without information is passed over here. The problem is pinned on the information
    // object, which holds the stage, not on the building.
    if (info != nullptr && info->GetMissionStageType() == MissionStageType::None)
      check.Fail(*info, kStageRule,
                 std::string(ToString(building->GetBuildingType())) + " reports no mission stage when opened");
  }
}

}  // namespace airport
