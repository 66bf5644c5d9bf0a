// Buy: stand in the buy zone of the building chosen next, and stay while the payment goes on.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/stages/PipelineManager.h"
#include "airport/wings/VIPController.h"
#include "app/autoplay/GoalTable.h"
#include "app/autoplay/LevelView.h"
#include "app/autoplay/goals/BuyZoneWatch.h"
#include "characters/buyzones/BuildingContainer.h"
#include "characters/tickets/AutoSaveManager.h"
#include "economy/airports/ZoneChangeTriggerManager.h"
#include "economy/records/BuildingInformation.h"
#include "economy/records/RemoteTunables.h"
#include "engine/core/World.h"
#include "minigames/vip/ShuttleController.h"
#include "playerdata/GameConfig.h"

namespace airport_app {

namespace {

using airport::BuildingContainer;
using airport::BuildingControllerBase;
using airport::BuildingType;

/// A building kind every passenger passes on the way to the plane.
bool InChain(BuildingType type) {
  return type == BuildingType::CheckInBuilding || type == BuildingType::SecurityBuilding ||
         type == BuildingType::LandingGateBuilding || type == BuildingType::WaitingAreaBuilding;
}

/// A building kind whose staff zone hires for it.
bool Staffed(BuildingType type) {
  return type == BuildingType::CheckInBuilding || type == BuildingType::SecurityBuilding ||
         type == BuildingType::LandingGateBuilding;
}

/// A VIP shuttle stop of the level is open.
bool StopOpen(const GoalContext& ctx) {
  for (const airport::ShuttleController* stop : ctx.World().FindObjectsOfType<airport::ShuttleController>())
    if (stop->IsActivated) return true;
  return false;
}

class BuyGoal final : public GoalRule {
 public:
  bool Find(GoalContext& ctx, Goal& goal) override {
    const Choice choice = Choose(ctx);
    if (choice.container == nullptr || choice.saving) return false;
    goal.target = choice.container->ClosedActivationZoneBehaviour()->GetTransform().Position();
    goal.object = &choice.container->GetGameObject();
    goal.name = choice.container->GetGameObject().Name();
    return true;
  }

  bool Stands(GoalContext& /*ctx*/, const Pursuit& p) override {
    const auto* c = p.goal.object.Get()->GetComponent<BuildingContainer>();
    return c != nullptr && StillForSale(*c);
  }

  void Arrive(GoalContext& ctx, Pursuit& p) override {
    GoalRule::Arrive(ctx, p);
    _payment.Start(p);
  }

  HoldOutcome Hold(GoalContext& ctx, Pursuit& p, double held) override { return _payment.Hold(ctx, p, held); }

 private:
  /// The building to buy next; `saving` while the balance does not pay it yet (nothing else is
  /// bought meanwhile).
  struct Choice {
    const BuildingContainer* container = nullptr;
    bool saving = false;
  };

  [[nodiscard]] static Choice Choose(const GoalContext& ctx);

  PaymentWatch _payment;
};

BuyGoal::Choice BuyGoal::Choose(const GoalContext& ctx) {
  Choice choice;
  // With the way on open, the tickets are saved for the next airport.
  if (OpenPad(ctx.World()) != nullptr) return choice;
  // The tickets the active mission needs next are kept for it.
  const std::int64_t balance = airport::AutoSaveManager::CollectedTicketAmount() - MissionReserve(ctx);
  const std::vector<BuildingContainer*> containers = ctx.World().FindObjectsOfType<BuildingContainer>();
  auto buyable = [&ctx](const BuildingContainer& c) {
    const BuildingControllerBase* b = c.Building();
    const airport::BuildingInformation* info = c.GetBuildingInformation();
    const airport::ActivationZoneBehaviour* zone = c.ClosedActivationZoneBehaviour();
    return b != nullptr && info != nullptr && zone != nullptr && !b->IsActivated && b->IsInUse &&
           Touchable(zone->GetGameObject()) && !ctx.Dropped(c.GetGameObject()) && info->RemainCost() > 0;
  };
  // A passenger pays only once through the whole chain of stages (check-in, security, gate and
  // the waiting areas between them): each link of the chain, in the level's order, is worth
  // saving for before anything else, then a second desk of each staffed stage, whose staff zone
  // shows from two buildings on.
  struct Link {
    BuildingType type = BuildingType::None;
    int opened = 0;
    const BuildingContainer* cheapest = nullptr;
  };
  std::vector<Link> chain;
  for (const BuildingContainer* c : containers) {
    const BuildingControllerBase* b = c->Building();
    if (b == nullptr || !b->IsInUse || !InChain(b->GetBuildingType())) continue;
    if (chain.empty() || chain.back().type != b->GetBuildingType()) chain.push_back({b->GetBuildingType()});
    Link& link = chain.back();
    if (b->IsActivated) ++link.opened;
    if (buyable(*c) && (link.cheapest == nullptr || c->GetBuildingInformation()->RemainCost() <
                                                        link.cheapest->GetBuildingInformation()->RemainCost()))
      link.cheapest = c;
  }
  for (const int wanted : {0, 1})
    for (const Link& link : chain) {
      if (link.opened != wanted || link.cheapest == nullptr || (wanted == 1 && !Staffed(link.type))) continue;
      choice.container = link.cheapest;
      choice.saving = link.cheapest->GetBuildingInformation()->RemainCost() > balance;
      return choice;
    }
  // The way on needs the building its pads depend on as well: once that one would carry the
  // opened share over the unlock line it is saved for (bought earlier it would delay the
  // cheaper ones that earn).
  if (const auto* pads = ctx.World().FindObjectOfType<airport::ZoneChangeTriggerManager>(true)) {
    const BuildingControllerBase* dependent = pads->DependentBuilding();
    const auto [opened, total] = PadShare();
    const std::int32_t line = airport::RemoteTunables::SaneInt(airport::GameConfig::AirportUnlockThreshold(), 0, 100);
    if (dependent != nullptr && !dependent->IsActivated &&
        airport::PipelineManager::IsAboveThreshold(opened + 1, total, line))
      for (const BuildingContainer* c : containers)
        if (c->Building() == dependent && buyable(*c)) {
          choice.container = c;
          choice.saving = c->GetBuildingInformation()->RemainCost() > balance;
          return choice;
        }
  }
  // No VIP comes before the VIP building opens: once a shuttle stop is open it is saved for.
  if (StopOpen(ctx))
    for (const BuildingContainer* c : containers)
      if (dynamic_cast<const airport::VIPController*>(c->Building()) != nullptr && buyable(*c)) {
        choice.container = c;
        choice.saving = c->GetBuildingInformation()->RemainCost() > balance;
        return choice;
      }
  // The bus stop's games seat a busload for a ticket gain a seat every few minutes: once the
  // chain has its desks it is saved for.
  for (const BuildingContainer* c : containers)
    if (c->Building() != nullptr && c->Building()->GetBuildingType() == BuildingType::RagdollBus && buyable(*c)) {
      choice.container = c;
      choice.saving = c->GetBuildingInformation()->RemainCost() > balance;
      return choice;
    }
  // Until some opened building serves passengers nothing earns: only a building with a work spot
  // is worth the first tickets.
  const bool earns = std::any_of(containers.begin(), containers.end(), [](const BuildingContainer* c) {
    const BuildingControllerBase* b = c->Building();
    return b != nullptr && b->IsActivated && b->OpenedBuildingActivationZone() != nullptr;
  });
  const BuildingContainer* best = nullptr;
  std::int32_t bestCost = 0;
  bool bestCounts = false;
  for (const BuildingContainer* c : containers) {
    if (!buyable(*c)) continue;
    const BuildingControllerBase* b = c->Building();
    if (!earns && b->OpenedBuildingActivationZone() == nullptr) continue;
    const std::int32_t remain = c->GetBuildingInformation()->RemainCost();
    if (remain > balance) continue;
    // What opens the way on (the buildings the travel pad counts) goes before the rest.
    const bool counts = CountsForPad(*b);
    if (best == nullptr || counts > bestCounts || (counts == bestCounts && remain < bestCost)) {
      best = c;
      bestCost = remain;
      bestCounts = counts;
    }
  }
  choice.container = best;
  return choice;
}

}  // namespace

std::unique_ptr<GoalRule> MakeBuyGoal() { return std::make_unique<BuyGoal>(); }

}  // namespace airport_app
