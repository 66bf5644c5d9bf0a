// Pilot: stand on a full gate's pilot door until the plane goes and its mini-game is over; in the
// plane's seating game, carry every passenger onto a seat.
#include "airport/buildings/GateController.h"
#include "airport/gates/PilotDoorBehaviour.h"
#include "app/autoplay/GoalTable.h"
#include "app/autoplay/goals/SeatingFinger.h"
#include "engine/core/World.h"
#include "minigames/switching/MiniGameController.h"

namespace airport_app {

namespace {

constexpr double kDoorWait = 15.0;  // on the door: how long the gauge may take to fill

class PilotGoal final : public GoalRule {
 public:
  bool Find(GoalContext& ctx, Goal& goal) override {
    for (const airport::PilotDoorBehaviour* door : ctx.World().FindObjectsOfType<airport::PilotDoorBehaviour>()) {
      // The door zone shows while an opened gate's plane is full and no pilot is on the way.
      const airport::GateController* gate = door->Gate();
      if (gate == nullptr || !gate->IsActivated || door->ActivatorPilot() != nullptr ||
          ctx.Dropped(door->GetGameObject()))
        continue;
      goal.target = door->GetTransform().Position();
      goal.object = &door->GetGameObject();
      goal.name = door->GetGameObject().Name();
      return true;
    }
    return false;
  }

  /// The door goes with the plane: reached when the player stood on it.
  bool ReachedWhenDone(const Pursuit& p) const override { return p.phase == Pursuit::Phase::Holding; }

  HoldOutcome Hold(GoalContext& ctx, Pursuit& /*p*/, double held) override {
    // The plane's game runs behind the switch: the player seats its passengers and waits out the
    // departure and the return, the door still there until the gate boards again.
    const airport::MiniGameController* games = airport::MiniGameController::Instance();
    // The flight is played by its own goal.
    if (games != nullptr && games->currentMiniGameType == airport::MiniGameType::Flight) return HoldOutcome::Reached;
    if (_seating.Play(ctx)) return HoldOutcome::Stay;
    // The gauge fills while the player stands still; the goal ends when the plane goes.
    return held > kDoorWait ? HoldOutcome::Dropped : HoldOutcome::Stay;
  }

  void End(GoalContext& /*ctx*/, const Pursuit& /*p*/, bool /*reached*/) override { _seating.Reset(); }

 private:
  SeatingPlay _seating;
};

}  // namespace

std::unique_ptr<GoalRule> MakePilotGoal() { return std::make_unique<PilotGoal>(); }

}  // namespace airport_app
