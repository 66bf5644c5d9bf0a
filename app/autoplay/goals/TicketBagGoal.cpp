// Ticket bag: walk onto a landed bag within reach and take its offer, with a token when one is
// held, else with the video.
#include <cmath>
#include <memory>
#include <string>

#include "app/autoplay/GoalTable.h"
#include "app/autoplay/PopupAnswer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "progression/rewards/ChestBehaviour.h"
#include "progression/rewards/ChestManager.h"
#include "progression/rewards/DropChestPopUp.h"
#include "ui/rewarded/RewardedButtonBehaviour.h"

namespace airport_app {

namespace {

using airport::ChestBehaviour;
using airport::ChestManager;
using airport::DropChestPopUp;

constexpr double kReach = 30.0;      // metres from the player to a bag worth the walk
constexpr double kOfferWait = 10.0;  // seconds on the bag for the offer and its outcome
constexpr double kOnTheBag = 1.5;    // metres from the bag's centre: inside its zone

ChestBehaviour* LandedBag() {
  const ChestManager* manager = ChestManager::BoundInstance();
  ChestBehaviour* bag = manager != nullptr ? manager->GetChestBehaviour() : nullptr;
  return bag != nullptr && bag->HasLanded() ? bag : nullptr;
}

class TicketBagGoal final : public GoalRule {
 public:
  bool Find(GoalContext& ctx, Goal& goal) override {
    ChestBehaviour* bag = LandedBag();
    if (bag == nullptr) return false;
    engine::GameObject* zone = bag->_chestZone.Get();
    if (zone == nullptr || ctx.Dropped(*zone)) return false;
    const engine::Vector3 at = zone->GetTransform().Position();
    const engine::Vector3 player = ctx.PlayerPosition();
    if (std::hypot(at.x - player.x, at.z - player.z) > kReach) return false;
    goal.target = {at.x, 0, at.z};
    goal.object = zone;
    goal.name = "ticket bag";
    return true;
  }

  void Begin(GoalContext& ctx, Pursuit& /*p*/) override { _ctx = &ctx; }

  /// The zone hides once the bag is taken away: with the player on it, its offer was answered.
  bool ReachedWhenDone(const Pursuit& p) const override {
    if (_ctx == nullptr) return false;
    const engine::Vector3 at = _ctx->PlayerPosition();
    return std::hypot(at.x - p.goal.target.x, at.z - p.goal.target.z) <= kOnTheBag;
  }

  HoldOutcome Hold(GoalContext& /*ctx*/, Pursuit& /*p*/, double held) override {
    return held > kOfferWait ? HoldOutcome::Dropped : HoldOutcome::Stay;
  }

 private:
  GoalContext* _ctx = nullptr;
};

/// Takes the offer once an opening; done once its outcome is in (a video that did not come
/// leaves the offer to be closed).
class TicketBagAnswer final : public PopupAnswer {
 public:
  bool Takes(const airport::PopupView& popup) const override {
    return dynamic_cast<const DropChestPopUp*>(&popup) != nullptr;
  }

  bool Step(GoalContext& ctx, airport::PopupView& popup) override {
    auto& offer = static_cast<DropChestPopUp&>(popup);
    const void* opening = offer.Params.get();
    if (_answered == opening) {
      const airport::RewardedButtonBehaviour* flow = offer._rewardedButtonBehaviour.Get();
      return flow != nullptr && flow->IsAttemptRunning();
    }
    const bool token = offer.IsTokenMode();
    engine::Button* button = token ? offer._rewardedTokenButton.Get() : offer._rewardedButton.Get();
    if (button == nullptr || !button->Click()) return false;
    _answered = opening;
    ctx.Trace("autoplay: " + std::to_string(static_cast<long long>(ctx.Now())) +
              " s ticket bag: " + (token ? "token" : "video"));
    return true;
  }

 private:
  const void* _answered = nullptr;
};

}  // namespace

std::unique_ptr<GoalRule> MakeTicketBagGoal() { return std::make_unique<TicketBagGoal>(); }
std::unique_ptr<PopupAnswer> MakeTicketBagAnswer() { return std::make_unique<TicketBagAnswer>(); }

}  // namespace airport_app
