// Travel: stand on the revealed travel pad, with enough tickets for the next airport's start,
// until the departure begins.
#include <string>

#include "airport/game/AirportZone.h"
#include "airport/travel/ZoneChangeTrigger.h"
#include "app/autoplay/GoalTable.h"
#include "app/autoplay/LevelView.h"
#include "app/autoplay/ScriptedPlayerDef.h"
#include "characters/tickets/AutoSaveManager.h"

namespace airport_app {

namespace {

constexpr double kPadWait = 15.0;  // on a travel pad: how long the departure may take to begin

class TravelGoal final : public GoalRule {
 public:
  bool Find(GoalContext& ctx, Goal& goal) override {
    // The next airport starts from nothing: the tickets to open its first buildings go along.
    if (airport::AutoSaveManager::CollectedTicketAmount() < ctx.Def().travelReserve) return false;
    // What the active mission asks to buy here comes first.
    if (MissionReserve(ctx) > 0) return false;
    const airport::ZoneChangeTrigger* pad = OpenPad(ctx.World());
    if (pad == nullptr || ctx.Dropped(pad->GetGameObject())) return false;
    goal.target = pad->GetTransform().Position();
    goal.object = &pad->GetGameObject();
    goal.name = std::string("pad to ") + std::string(airport::ToString(pad->Zone()));
    return true;
  }

  bool Stands(GoalContext& /*ctx*/, const Pursuit& p) override {
    const auto* pad = p.goal.object.Get()->GetComponent<airport::ZoneChangeTrigger>();
    return pad != nullptr && !pad->IsActivated();
  }

  /// The departure hides the pad: reached while it is there.
  bool ReachedWhenDone(const Pursuit& p) const override { return p.goal.object.Get() != nullptr; }

  HoldOutcome Hold(GoalContext& /*ctx*/, Pursuit& /*p*/, double held) override {
    return held > kPadWait ? HoldOutcome::Dropped : HoldOutcome::Stay;
  }

  void End(GoalContext& ctx, const Pursuit& /*p*/, bool reached) override {
    if (reached) ctx.NoteDeparture(PadShare());
  }
};

}  // namespace

std::unique_ptr<GoalRule> MakeTravelGoal() { return std::make_unique<TravelGoal>(); }

}  // namespace airport_app
