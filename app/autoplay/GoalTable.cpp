#include "app/autoplay/GoalTable.h"

#include <array>

namespace airport_app {

namespace {

struct Row {
  GoalKind kind;
  const char* name;
  std::unique_ptr<GoalRule> (*make)();
};

// The plane's flight or a seating game while it shows (nothing else can be done then), else the bus
// stop's open door (its game over in a minute). What the active mission asks
// (it finds nothing where the other rules would do it). What earns first: the way on, a full
// plane, a full shuttle, a profit boost on offer now and then, a ticket bag lying near, staff awake, a stage's first
// hire, the building chosen to buy, then the tickets lying about (before restocking or a turn at a desk, which earn
// less). A last resort after all of them: the smallest piles.
constexpr std::array<Row, kGoalKinds> kRows{{
    {GoalKind::Flight, "flight", &MakeFlightGoal},
    {GoalKind::Bus, "bus", &MakeBusGoal},
    {GoalKind::Mission, "mission", &MakeMissionGoal},
    {GoalKind::Travel, "travel", &MakeTravelGoal},
    {GoalKind::Pilot, "pilot", &MakePilotGoal},
    {GoalKind::Shuttle, "shuttle", &MakeShuttleGoal},
    {GoalKind::Rewarded, "rewarded", &MakeRewardedGoal},
    {GoalKind::TicketBag, "bag", &MakeTicketBagGoal},
    {GoalKind::Wake, "wake", &MakeWakeGoal},
    {GoalKind::Staff, "staff", &MakeStaffGoal},
    {GoalKind::Buy, "buy", &MakeBuyGoal},
    {GoalKind::Collect, "collect", &MakeCollectGoal},
    {GoalKind::Carry, "carry", &MakeCarryGoal},
    {GoalKind::Serve, "serve", &MakeServeGoal},
}};

// The answers to the popups that ask for more than their close button.
constexpr std::array<std::unique_ptr<PopupAnswer> (*)(), 9> kAnswers{{
    &MakeWelcomeBackAnswer,
    &MakeDoubleItAnswer,
    &MakeDayPopupAnswer,
    &MakePlayTimeAnswer,
    &MakeSkinPopupAnswer,
    &MakeCloseAnswer,
    &MakeTicketBagAnswer,
    &MakeAdoptPetAnswer,
    &MakeCalendarAnswer,
}};

}  // namespace

const char* GoalKindName(GoalKind kind) {
  for (const Row& row : kRows)
    if (row.kind == kind) return row.name;
  return "?";
}

std::vector<GoalTableEntry> MakeGoalRules() {
  std::vector<GoalTableEntry> rules;
  for (const Row& row : kRows) rules.push_back({row.kind, row.make()});
  return rules;
}

std::vector<std::unique_ptr<PopupAnswer>> MakePopupAnswers() {
  std::vector<std::unique_ptr<PopupAnswer>> answers;
  for (const auto make : kAnswers) answers.push_back(make());
  return answers;
}

}  // namespace airport_app
