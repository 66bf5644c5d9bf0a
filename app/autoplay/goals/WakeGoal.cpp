// Wake: walk into the nearest member of staff asleep at its post.
#include <optional>

#include "app/autoplay/GoalTable.h"
#include "app/autoplay/LevelView.h"
#include "app/autoplay/Thumb.h"
#include "characters/staff/EmployeeController.h"
#include "engine/core/World.h"

namespace airport_app {

namespace {

using airport::EmployeeController;

constexpr double kWakeWait = 2.0;  // beside it: how long to wait for it to wake

class WakeGoal final : public GoalRule {
 public:
  bool Find(GoalContext& ctx, Goal& goal) override {
    // A member of staff asleep at its post serves no one until the player walks into it.
    const EmployeeController* nearest = nullptr;
    const engine::Vector3 at = ctx.PlayerPosition();
    for (const EmployeeController* e : ctx.World().FindObjectsOfType<EmployeeController>()) {
      if (!e->IsFatique() || ctx.Dropped(e->GetGameObject())) continue;
      if (nearest == nullptr || Flat(at, e->GetTransform().Position()) < Flat(at, nearest->GetTransform().Position()))
        nearest = e;
    }
    if (nearest == nullptr) return false;
    goal.target = nearest->GetTransform().Position();
    goal.object = &nearest->GetGameObject();
    goal.name = nearest->GetGameObject().Name();
    return true;
  }

  bool Interrupts() const override { return true; }

  void Begin(GoalContext& /*ctx*/, Pursuit& /*p*/) override { _retried = false; }

  bool Stands(GoalContext& /*ctx*/, const Pursuit& p) override {
    const auto* e = p.goal.object.Get()->GetComponent<EmployeeController>();
    return e != nullptr && e->IsFatique();
  }

  HoldOutcome Hold(GoalContext& ctx, Pursuit& p, double held) override {
    if (held <= kWakeWait) return HoldOutcome::Stay;
    // Stood in its reach before it fell asleep: step out and walk in again, once.
    if (!_retried) {
      _retried = true;
      if (const std::optional<engine::Vector3> off = StepOffPoint(ctx.World(), p.goal.target)) {
        p.goal.via = off;
        p.phase = Pursuit::Phase::Walking;
        ctx.GetThumb().ForgetPath();
        return HoldOutcome::Stay;
      }
    }
    return HoldOutcome::Dropped;
  }

 private:
  bool _retried = false;  ///< walked out of reach and in again
};

}  // namespace

std::unique_ptr<GoalRule> MakeWakeGoal() { return std::make_unique<WakeGoal>(); }

}  // namespace airport_app
