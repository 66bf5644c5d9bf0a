// The scripted player's goal table: one rule per kind of goal, in the order the chooser asks them.
#pragma once

#include <memory>
#include <vector>

#include "app/autoplay/GoalRule.h"

namespace airport_app {

struct GoalTableEntry {
  GoalKind kind;
  std::unique_ptr<GoalRule> rule;
};

/// The rules in looking order, made for one scripted player (a rule may remember what it saw).
[[nodiscard]] std::vector<GoalTableEntry> MakeGoalRules();

// One rule per file under goals/.
[[nodiscard]] std::unique_ptr<GoalRule> MakeBuyGoal();
[[nodiscard]] std::unique_ptr<GoalRule> MakeCollectGoal();
[[nodiscard]] std::unique_ptr<GoalRule> MakeServeGoal();
[[nodiscard]] std::unique_ptr<GoalRule> MakeStaffGoal();
[[nodiscard]] std::unique_ptr<GoalRule> MakeCarryGoal();
[[nodiscard]] std::unique_ptr<GoalRule> MakePilotGoal();
[[nodiscard]] std::unique_ptr<GoalRule> MakeTravelGoal();
[[nodiscard]] std::unique_ptr<GoalRule> MakeWakeGoal();
[[nodiscard]] std::unique_ptr<GoalRule> MakeRewardedGoal();
[[nodiscard]] std::unique_ptr<GoalRule> MakeFlightGoal();

}  // namespace airport_app
