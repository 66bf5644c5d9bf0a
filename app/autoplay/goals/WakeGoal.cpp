// Wake: walk into the nearest member of staff asleep at its post.
#include <cstddef>
#include <optional>
#include <vector>

#include "app/autoplay/GoalTable.h"
#include "app/autoplay/LevelView.h"
#include "app/autoplay/Thumb.h"
#include "characters/staff/EmployeeController.h"
#include "economy/hiring/EmployeeManager.h"
#include "engine/core/Handle.h"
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
    for (const engine::Handle<EmployeeController>& handle : Staff(ctx.World())) {
      const EmployeeController* e = handle.Get();
      if (e == nullptr || !e->GetGameObject().ActiveInHierarchy()) continue;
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
  /// The level's staff, shown or not, in the level's order. Found by a walk over the world, and
  /// kept (each member read as none once gone) until the level's staff manager hires or lets go:
  /// staff come into a level with it or by a hire.
  const std::vector<engine::Handle<EmployeeController>>& Staff(const engine::World& world) {
    airport::EmployeeManager* manager = airport::EmployeeManager::Instance();
    const auto* hired = manager != nullptr ? &manager->GetAllEmployees() : nullptr;
    const std::size_t count = hired != nullptr ? hired->size() : 0;
    EmployeeController* last = count > 0 ? hired->back().Get() : nullptr;
    if (manager == nullptr || manager != _manager.Get() || count != _hiredCount || last != _lastHired.Get()) {
      _staff.clear();
      for (EmployeeController* e : world.FindObjectsOfType<EmployeeController>(true)) _staff.emplace_back(e);
      _manager = manager;
      _hiredCount = count;
      _lastHired = last;
    }
    return _staff;
  }

  bool _retried = false;  ///< walked out of reach and in again
  std::vector<engine::Handle<EmployeeController>> _staff;
  engine::Handle<airport::EmployeeManager> _manager;
  std::size_t _hiredCount = 0;
  engine::Handle<EmployeeController> _lastHired;
};

}  // namespace

std::unique_ptr<GoalRule> MakeWakeGoal() { return std::make_unique<WakeGoal>(); }

}  // namespace airport_app
