// Serve: work the opened building with the longest queue from its work spot for a while.
#include <vector>

#include "airport/buildings/BuildingControllerBase.h"
#include "app/autoplay/GoalTable.h"
#include "app/autoplay/LevelView.h"
#include "app/autoplay/ScriptedPlayerDef.h"
#include "app/autoplay/Thumb.h"
#include "characters/passengers/PassengerController.h"
#include "characters/player/PlayerController.h"
#include "engine/core/World.h"

namespace airport_app {

namespace {

using airport::BuildingControllerBase;

constexpr double kSettleSeconds = 0.3;  // on a work spot, still, before the finger lifts

class ServeGoal final : public GoalRule {
 public:
  bool Find(GoalContext& ctx, Goal& goal) override {
    const BuildingControllerBase* best = nullptr;
    std::size_t bestQueue = 0;
    double bestServed = 0;
    for (const BuildingControllerBase* b : ctx.World().FindObjectsOfType<BuildingControllerBase>()) {
      const engine::GameObject* spot = b->OpenedBuildingActivationZone();
      if (!b->IsActivated || spot == nullptr || !Touchable(*spot) || ctx.Dropped(b->GetGameObject())) continue;
      if (b->AssignedEmployee() != nullptr) continue;
      const std::size_t queue = b->PassengerQueue.size();
      // The longest queue; between equal ones the building worked longest ago (a stage whose
      // passengers wait elsewhere, a gate's at its waiting area, gets its turn).
      const double served = LastServed(*b);
      if (best == nullptr || queue > bestQueue || (queue == bestQueue && served < bestServed)) {
        best = b;
        bestQueue = queue;
        bestServed = served;
      }
    }
    if (best == nullptr) return false;
    goal.target = best->OpenedBuildingActivationZone()->GetTransform().Position();
    goal.object = &best->GetGameObject();
    goal.name = best->GetGameObject().Name();
    return true;
  }

  bool GivesWay() const override { return true; }

  void Arrive(GoalContext& ctx, Pursuit& /*p*/) override {
    // On a work spot the finger stays down, still, until the spot has taken the player: the lift
    // then puts it to work.
    ctx.GetThumb().HoldStill();
  }

  HoldOutcome Hold(GoalContext& ctx, Pursuit& p, double held) override {
    const ScriptedPlayerDef& def = ctx.Def();
    if (def.onTrace && held > def.serveFor) {
      const auto* b = p.goal.object.Get()->GetComponent<BuildingControllerBase>();
      const airport::PlayerController* player = ctx.Player();
      def.onTrace("autoplay: serving " + p.goal.name + ": queue " + std::to_string(b->PassengerQueue.size()) +
                  ", working " + (player != nullptr && player->IsWorking() ? "yes" : "no") + ", passengers " +
                  std::to_string(ctx.World().FindObjectsOfType<airport::PassengerController>().size()));
    }
    if (held > kSettleSeconds) ctx.GetThumb().Lift();
    return held > def.serveFor ? HoldOutcome::Reached : HoldOutcome::Stay;
  }

  void End(GoalContext& ctx, const Pursuit& p, bool /*reached*/) override {
    const engine::GameObject* go = p.goal.object.Get();
    if (go == nullptr) return;
    std::erase_if(_servedAt, [](const auto& s) { return s.first.Get() == nullptr; });
    std::erase_if(_servedAt, [go](const auto& s) { return s.first.Get() == go; });
    _servedAt.emplace_back(p.goal.object, ctx.Now());
  }

 private:
  /// When the thumb last worked `b` (-1: never).
  [[nodiscard]] double LastServed(const BuildingControllerBase& b) const {
    for (const auto& [handle, at] : _servedAt)
      if (handle.Get() == &b.GetGameObject()) return at;
    return -1;
  }

  std::vector<std::pair<engine::Handle<engine::GameObject>, double>> _servedAt;
};

}  // namespace

std::unique_ptr<GoalRule> MakeServeGoal() { return std::make_unique<ServeGoal>(); }

}  // namespace airport_app
