// The scripted player's goal table: one rule per kind of goal, in the order the chooser asks them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/autoplay/GoalRule.h"
#include "app/autoplay/PopupAnswer.h"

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
[[nodiscard]] std::unique_ptr<GoalRule> MakeBusGoal();
[[nodiscard]] std::unique_ptr<GoalRule> MakeTravelGoal();
[[nodiscard]] std::unique_ptr<GoalRule> MakeWakeGoal();
[[nodiscard]] std::unique_ptr<GoalRule> MakeRewardedGoal();
[[nodiscard]] std::unique_ptr<GoalRule> MakeFlightGoal();
[[nodiscard]] std::unique_ptr<GoalRule> MakeMissionGoal();
[[nodiscard]] std::unique_ptr<GoalRule> MakeShuttleGoal();
[[nodiscard]] std::unique_ptr<GoalRule> MakeTicketBagGoal();

/// The popup answers, one per popup kind, made for one scripted player.
[[nodiscard]] std::vector<std::unique_ptr<PopupAnswer>> MakePopupAnswers();

// One answer per file under goals/.
[[nodiscard]] std::unique_ptr<PopupAnswer> MakeWelcomeBackAnswer();
/// The double-it popup: claim. The day popup: the reward button.
[[nodiscard]] std::unique_ptr<PopupAnswer> MakeDoubleItAnswer();
[[nodiscard]] std::unique_ptr<PopupAnswer> MakeDayPopupAnswer();
[[nodiscard]] std::unique_ptr<PopupAnswer> MakePlayTimeAnswer();
[[nodiscard]] std::unique_ptr<PopupAnswer> MakeSkinPopupAnswer();
/// The ticket bag: a token when one is held, else the video.
[[nodiscard]] std::unique_ptr<PopupAnswer> MakeTicketBagAnswer();
/// The daily calendar: collect the ready day.
[[nodiscard]] std::unique_ptr<PopupAnswer> MakeCalendarAnswer();
[[nodiscard]] std::unique_ptr<PopupAnswer> MakeCloseAnswer();
[[nodiscard]] std::unique_ptr<PopupAnswer> MakeAdoptPetAnswer();

/// Answers an overlay in the way (goals/OverlayAnswer.cpp): true while one shows (the thumb waits).
[[nodiscard]] bool AnswerOverlayInTheWay(GoalContext& ctx);

/// The tickets the active mission's next purchase needs (its upgrade, hire or building), which the
/// other goals leave alone; 0 with none (or with the missions off).
[[nodiscard]] std::int64_t MissionReserve(const GoalContext& ctx);

}  // namespace airport_app
