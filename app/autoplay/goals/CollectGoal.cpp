// Collect: walk over the fullest ticket pile (from a few pieces; any pile as a last resort).
#include <algorithm>

#include "app/autoplay/GoalTable.h"
#include "app/autoplay/LevelView.h"
#include "app/autoplay/ScriptedPlayerDef.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "engine/core/World.h"

namespace airport_app {

namespace {

using airport::CollectibleBulkBehaviour;

constexpr double kCollectWait = 2.0;  // on a pile: how long to wait for its pieces to go

class CollectGoal final : public GoalRule {
 public:
  bool Find(GoalContext& ctx, Goal& goal) override { return FindPile(ctx, goal, ctx.Def().pileWorthPieces); }
  bool FindLastResort(GoalContext& ctx, Goal& goal) override { return FindPile(ctx, goal, 1); }
  bool GivesWay() const override { return true; }

  bool Stands(GoalContext& /*ctx*/, const Pursuit& p) override {
    const auto* pile = p.goal.object.Get()->GetComponent<CollectibleBulkBehaviour>();
    return pile != nullptr && pile->CurrentCollectibleCount() > 0;
  }

  HoldOutcome Hold(GoalContext& /*ctx*/, Pursuit& /*p*/, double held) override {
    return held > kCollectWait ? HoldOutcome::Dropped : HoldOutcome::Stay;
  }

 private:
  static bool FindPile(const GoalContext& ctx, Goal& goal, int minimumPieces) {
    const CollectibleBulkBehaviour* best = nullptr;
    int bestCount = 0;
    const engine::Vector3 at = ctx.PlayerPosition();
    for (const CollectibleBulkBehaviour* pile : ctx.World().FindObjectsOfType<CollectibleBulkBehaviour>()) {
      if (pile->GetCollectibleType() != airport::CollectibleType::Ticket || ctx.Dropped(pile->GetGameObject()))
        continue;
      // What a walk over it pays: the pieces shown and those beyond the pile's height.
      const int count = std::max<int>(pile->CurrentCollectibleCount(), pile->AmountToSave());
      if (pile->CurrentCollectibleCount() == 0 || count < minimumPieces) continue;
      if (best == nullptr || count > bestCount ||
          (count == bestCount &&
           Flat(pile->GetTransform().Position(), at) < Flat(best->GetTransform().Position(), at))) {
        best = pile;
        bestCount = count;
      }
    }
    if (best == nullptr) return false;
    goal.target = best->GetTransform().Position();
    if (const engine::Transform* owner = best->GetTransform().Parent()) goal.name = owner->GetGameObject().Name() + "/";
    if (Flat(at, goal.target) < kStepOffWithin) goal.via = StepOffPoint(ctx.World(), goal.target);
    goal.object = &best->GetGameObject();
    goal.name += best->GetGameObject().Name();
    return true;
  }
};

}  // namespace

std::unique_ptr<GoalRule> MakeCollectGoal() { return std::make_unique<CollectGoal>(); }

}  // namespace airport_app
