// What the goals that pay into a buy zone share: whether the zone still sells, and the watch on a
// payment that stalls while the thumb stands on it.
#pragma once

#include <cstdint>

#include "app/autoplay/GoalRule.h"
#include "app/autoplay/LevelView.h"
#include "characters/buyzones/BuildingContainer.h"
#include "economy/records/BuildingInformation.h"

namespace airport_app {

/// The building is not open yet and its buy zone is felt by a player stepping in (the tutorial may
/// hide the zone on the way: a zone that feels no one pays nothing).
[[nodiscard]] inline bool StillForSale(const airport::BuildingContainer& c) {
  return c.Building() != nullptr && !c.Building()->IsActivated && c.ClosedActivationZoneBehaviour() != nullptr &&
         Touchable(c.ClosedActivationZoneBehaviour()->GetGameObject());
}

/// Standing in a buy zone pays; a payment that moves nothing for three seconds has stalled (an
/// empty balance, a shut gate) and the goal is dropped.
class PaymentWatch {
 public:
  /// From now on, against what the zone of `goal`'s object has been paid so far.
  void Start(const Pursuit& p) { paid_ = Paid(p); }

  [[nodiscard]] GoalRule::HoldOutcome Hold(GoalContext& ctx, Pursuit& p, double held) {
    const std::int32_t paid = Paid(p);
    if (paid != paid_) {
      paid_ = paid;
      p.holdStarted = ctx.Now();
    } else if (held > kStallSeconds) {
      return GoalRule::HoldOutcome::Dropped;
    }
    return GoalRule::HoldOutcome::Stay;
  }

 private:
  static constexpr double kStallSeconds = 3.0;

  [[nodiscard]] static std::int32_t Paid(const Pursuit& p) {
    const engine::GameObject* o = p.goal.object.Get();
    const auto* c = o != nullptr ? o->GetComponent<airport::BuildingContainer>() : nullptr;
    return c != nullptr && c->GetBuildingInformation() != nullptr ? c->GetBuildingInformation()->TicketsSpent : 0;
  }

  std::int32_t paid_ = 0;
};

}  // namespace airport_app
