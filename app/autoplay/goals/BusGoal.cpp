// Bus: stand on the bus stop's open door until the bus's seating game starts, carry every passenger
// onto a seat, and wait out the return to the airport. A seating game that shows with no goal on it
// (begun while the player stood on a door on the way to something else) is played the same way.
#include "app/autoplay/GoalTable.h"
#include "app/autoplay/goals/SeatingFinger.h"
#include "engine/core/World.h"
#include "minigames/ragdoll/RagdollBusBehaviours.h"
#include "minigames/switching/MiniGameController.h"
#include "minigames/switching/RagdollMiniGame.h"

namespace airport_app {

namespace {

constexpr double kDoorWait = 15.0;  // on the door: how long the gauge may take to fill

class BusGoal final : public GoalRule {
 public:
  bool Find(GoalContext& ctx, Goal& goal) override {
    // Nothing else can be done while a seating game shows: the player stands still in the airport.
    const airport::MiniGameController* games = airport::MiniGameController::Instance();
    if (games != nullptr && games->currentMiniGameType == airport::MiniGameType::Ragdoll)
      if (airport::RagdollMiniGame* seating = ctx.World().FindObjectOfType<airport::RagdollMiniGame>()) {
        goal.target = ctx.PlayerPosition();
        goal.object = &seating->GetGameObject();
        goal.name = "seating game";
        return true;
      }
    for (const airport::RagdollBusBehaviours* door : ctx.World().FindObjectsOfType<airport::RagdollBusBehaviours>()) {
      if (!door->IsDoorReady() || ctx.Dropped(door->GetGameObject())) continue;
      goal.target = door->GetTransform().Position();
      goal.object = &door->GetGameObject();
      goal.name = "bus stop";
      return true;
    }
    return false;
  }

  bool ReachedWhenDone(const Pursuit& p) const override { return p.phase == Pursuit::Phase::Holding; }

  HoldOutcome Hold(GoalContext& ctx, Pursuit& p, double held) override {
    if (_seating.Play(ctx)) {
      _played = true;
      return HoldOutcome::Stay;
    }
    // Back at the airport the door counts down again: the goal is done.
    const auto* door =
        p.goal.object.Get() != nullptr ? p.goal.object->GetComponent<airport::RagdollBusBehaviours>() : nullptr;
    if (_played || door == nullptr || !door->IsDoorReady()) {
      _played = false;
      return HoldOutcome::Reached;
    }
    return held > kDoorWait ? HoldOutcome::Dropped : HoldOutcome::Stay;
  }

  void End(GoalContext& /*ctx*/, const Pursuit& /*p*/, bool /*reached*/) override {
    _played = false;
    _seating.Reset();
  }

 private:
  SeatingPlay _seating;
  bool _played = false;
};

}  // namespace

std::unique_ptr<GoalRule> MakeBusGoal() { return std::make_unique<BusGoal>(); }

}  // namespace airport_app
