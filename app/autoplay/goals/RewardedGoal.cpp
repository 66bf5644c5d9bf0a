// Rewarded: now and then, take the display's profit boost offer by tapping it and watch its video.
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay/GoalTable.h"
#include "app/autoplay/LevelView.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "ui/hud/RewardedProfitElement.h"
#include "ui/rewarded/RewardedButtonBehaviour.h"

namespace airport_app {

namespace {

using airport::RewardedButtonBehaviour;
using airport::RewardedProfitElement;

constexpr double kTakeEvery = 1200.0;  // game seconds from one offer taken (or tried) to the next
constexpr double kOutcomeWait = 8.0;   // after the tap: how long the boost may take to start

/// Where a tap lands on the offer: the centre of one of its pictures that nothing covers (the
/// topmost graphic there belongs to the offer); none when the screen shows no part of it.
std::optional<engine::Vector2> TapPoint(engine::World& world, const engine::GameObject& offer) {
  const engine::EventSystem& events = engine::EventSystem::Of(world);
  std::optional<engine::Vector2> found;
  auto look = [&](const engine::GameObject& go) {
    const auto* graphic = go.GetComponent<engine::Graphic>();
    if (found || graphic == nullptr || !go.ActiveInHierarchy()) return;
    const std::optional<engine::Vector2> p = events.ScreenPointOf(go);
    if (p && TapLandsOn(world, *p, offer)) found = p;
  };
  look(offer);
  for (const engine::Transform* child : offer.GetTransform().Children()) look(child->GetGameObject());
  return found;
}

class RewardedGoal final : public GoalRule {
 public:
  bool Find(GoalContext& ctx, Goal& goal) override {
    if (ctx.Now() < _nextTake) return false;
    RewardedProfitElement* element = RewardedProfitElement::Find();
    if (element == nullptr || !element->IsOfferShown() || element->IsTimerShown()) return false;
    const RewardedButtonBehaviour* flow = element->_rewardedButtonBehaviour.Get();
    engine::Button* button = flow != nullptr ? flow->RewardedButton() : nullptr;
    if (button == nullptr || flow->IsAttemptRunning() || !flow->IsInteractable()) return false;
    engine::GameObject& offer = button->GetGameObject();
    if (ctx.Dropped(offer) || !TapPoint(ctx.World(), offer)) return false;
    // Taken where the player stands: the thumb lifts and taps.
    goal.target = ctx.PlayerPosition();
    goal.object = &offer;
    goal.name = "profit boost";
    return true;
  }

  void Begin(GoalContext& ctx, Pursuit& /*p*/) override {
    _tapped = false;
    // Whatever comes of it, the next offer is taken a while later: a boost now and then, and a
    // refused video (no fill, no connection) is not asked for again at once.
    _nextTake = ctx.Now() + kTakeEvery;
  }

  /// The offer hides once the boost runs.
  bool ReachedWhenDone(const Pursuit& /*p*/) const override {
    const RewardedProfitElement* element = RewardedProfitElement::Find();
    return element != nullptr && element->IsTimerShown();
  }

  HoldOutcome Hold(GoalContext& ctx, Pursuit& p, double held) override {
    if (!_tapped) {
      const engine::GameObject* offer = p.goal.object.Get();
      const std::optional<engine::Vector2> point = offer != nullptr ? TapPoint(ctx.World(), *offer) : std::nullopt;
      if (!point) return HoldOutcome::Dropped;
      engine::EventSystem::Of(ctx.World()).Tap(*point);
      _tapped = true;
      ctx.Trace("autoplay: " + std::to_string(static_cast<long long>(ctx.Now())) + " s rewarded: offer tapped");
      return HoldOutcome::Stay;
    }
    return held > kOutcomeWait ? HoldOutcome::Dropped : HoldOutcome::Stay;
  }

 private:
  bool _tapped = false;
  double _nextTake = 0;
};

}  // namespace

std::unique_ptr<GoalRule> MakeRewardedGoal() { return std::make_unique<RewardedGoal>(); }

}  // namespace airport_app
