#include "app/autoplay/ScriptedPlayer.h"

#include <sstream>

#include "airport/game/InGameController.h"
#include "app/autoplay/LevelView.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "progression/pacing/InterstitialChestManager.h"
#include "ui/navigation/Nav.h"

namespace airport_app {

namespace {

constexpr double kDropFor = 20.0;            // a dropped goal's object is left alone this long
constexpr double kSettleAfterArrival = 1.0;  // seconds in a new airport before the first goal

std::string Seconds(double now) { return std::to_string(static_cast<long long>(now)) + " s "; }

}  // namespace

ScriptedPlayer::ScriptedPlayer(engine::World& world, ScriptedPlayerDef def)
    : _world(world),
      _def(std::move(def)),
      _thumb(world),
      _ctx(world, _def, _thumb),
      _report(world, _def),
      _rules(MakeGoalRules()),
      _answers(MakePopupAnswers()) {}

ScriptedPlayer::~ScriptedPlayer() = default;

void ScriptedPlayer::Tick() {
  const double now = _world.Time().time;
  if (!_started) {
    // The figures to compare with are those of the level in play, once it is there.
    if (_ctx.Player() == nullptr) return;
    _started = true;
    _report.Start();
    _thumb.Start(_ctx.PlayerPosition());
  }
  _report.Tick();
  // Between airports (the old level gone, the next one loading) the thumb rests.
  if (_ctx.Player() == nullptr || CurrentAirport().empty()) {
    _thumb.Lift();
    return;
  }
  // A goal of the last airport is gone with its level.
  if (_report.FollowAirport(_ctx.DepartureShare())) ForgetGoal();
  // An airport is in play once its level has started; its objects settle in their first frames
  // (pads and doors hide themselves): look after.
  if (!_report.InPlay() || now - _report.ArrivedAt() < kSettleAfterArrival) return;
  if (!_report.Announced()) _report.Announce();
  _ctx.ExpireDrops();
  if (AnswerOverlayInTheWay(_ctx) || PopupInTheWay()) return;
  // The interstitial chest holds the player until it opens.
  if (const auto* chest = airport::InterstitialChestManager::BoundInstance(); chest != nullptr && chest->IsPlaying) {
    _thumb.Lift();
    return;
  }
  // A departure has begun: nothing of this airport is worth a touch any more.
  if (const auto* game = airport::InGameController::Instance(); game != nullptr && game->IsChangingZone()) {
    _thumb.Lift();
    return;
  }
  // Staff asleep stop their stage: a walk to a pile or a turn at a desk gives way to the wake-up.
  if (_rule != nullptr && _rule->GivesWay() && now >= _nextWakeLook) {
    _nextWakeLook = now + _def.rethinkEvery;
    if (Interrupted()) {
      _ctx.Trace("autoplay: " + Seconds(now) + GoalKindName(_pursuit.goal.kind) + " " + _pursuit.goal.name +
                 " gives way to a wake-up");
      ForgetGoal();
    }
  }
  // A goal whose object is still there but no longer stands was done: the building opened, the
  // pile was taken, the load delivered, the plane gone, the departure begun.
  if (_rule != nullptr) {
    const engine::GameObject* go = _pursuit.goal.object.Get();
    if (go == nullptr || !go->ActiveInHierarchy() || !_rule->Stands(_ctx, _pursuit))
      EndGoal(_rule->ReachedWhenDone(_pursuit));
  }
  // With nothing to do, the level is looked over again a little later (each look walks it).
  if (_rule == nullptr && (now < _nextChoice || !ChooseGoal())) {
    if (now >= _nextChoice) _nextChoice = now + _def.rethinkEvery;
    _thumb.Lift();
    return;
  }
  _rule->Advance(_ctx, _pursuit);
  if (_pursuit.phase == Pursuit::Phase::Walking)
    Walk();
  else
    Hold();
}

bool ScriptedPlayer::PopupInTheWay() {
  airport::PopupManager* popups = airport::Nav::Popup();
  airport::PopupView* popup = popups != nullptr ? popups->ActivePopupView() : nullptr;
  if (popup == nullptr) return false;
  const PopupAnswer* answered = nullptr;
  for (const auto& answer : _answers) {
    if (!answer->Takes(*popup)) continue;
    if (answer->Step(_ctx, *popup)) {
      _thumb.Lift();
      return true;
    }
    answered = answer.get();
    break;
  }
  // The upgrade popups leave the touch area free: the goals that use them read them there.
  if (answered == nullptr && _thumb.FindFreePressPoint()) return false;
  _thumb.Lift();
  if (popup->CloseButtonShown()) {
    _ctx.Trace("autoplay: " + Seconds(_world.Time().time) + "closes " + popup->ContentType);
    popup->CloseButton.Get()->OnClick.Raise();
  }
  return true;
}

bool ScriptedPlayer::Interrupted() {
  for (const GoalTableEntry& entry : _rules)
    if (Goal other; entry.rule->Interrupts() && entry.rule->Find(_ctx, other)) return true;
  return false;
}

bool ScriptedPlayer::ChooseGoal() {
  const GoalTableEntry* chosen = nullptr;
  Goal goal;
  for (const GoalTableEntry& entry : _rules)
    if (Goal candidate; entry.rule->Find(_ctx, candidate)) {
      chosen = &entry;
      goal = std::move(candidate);
      break;
    }
  if (chosen == nullptr)
    for (const GoalTableEntry& entry : _rules)
      if (Goal candidate; entry.rule->FindLastResort(_ctx, candidate)) {
        chosen = &entry;
        goal = std::move(candidate);
        break;
      }
  if (chosen == nullptr) return false;
  goal.kind = chosen->kind;
  if (_def.onTrace) {
    const engine::Vector3 at = _ctx.PlayerPosition();
    std::ostringstream t;
    t << "autoplay: " << Seconds(_world.Time().time) << "goal " << GoalKindName(goal.kind) << " " << goal.name
      << " at (" << goal.target.x << ", " << goal.target.z << ") from (" << at.x << ", " << at.z << ")";
    _def.onTrace(t.str());
  }
  _rule = chosen->rule.get();
  _pursuit = Pursuit{};
  _pursuit.goal = std::move(goal);
  _pursuit.phase = Pursuit::Phase::Walking;
  _pursuit.started = _world.Time().time;
  _rule->Begin(_ctx, _pursuit);
  _thumb.ForgetPath();
  return true;
}

void ScriptedPlayer::Walk() {
  const double now = _world.Time().time;
  const engine::Vector3 at = _ctx.PlayerPosition();
  Goal& goal = _pursuit.goal;
  if (now - _pursuit.started > _def.giveUpAfter) {
    EndGoal(false);
    _thumb.Lift();
    return;
  }
  if (goal.via && Flat(at, *goal.via) <= _def.arriveWithin) {
    goal.via.reset();
    _thumb.ForgetPath();
  }
  const engine::Vector3 target = goal.via ? *goal.via : goal.target;
  if (!goal.via && Flat(at, goal.target) <= _def.arriveWithin) {
    _rule->Arrive(_ctx, _pursuit);
    _pursuit.phase = Pursuit::Phase::Holding;
    _pursuit.holdStarted = now;
    return;
  }
  // Stuck against something the grid does not know: drop the goal and choose again.
  if (_thumb.Stuck(at)) {
    _thumb.RestartStuck();
    if (goal.via) {
      // The way off the pile is blocked: walk onto it from here.
      goal.via.reset();
      _thumb.ForgetPath();
      return;
    }
    EndGoal(false);
    _thumb.Lift();
    return;
  }
  _thumb.WalkToward(_ctx.Player(), at, target, _def.rethinkEvery);
}

void ScriptedPlayer::Hold() {
  switch (_rule->Hold(_ctx, _pursuit, _world.Time().time - _pursuit.holdStarted)) {
    case GoalRule::HoldOutcome::Stay: break;
    case GoalRule::HoldOutcome::Reached: EndGoal(true); break;
    case GoalRule::HoldOutcome::Dropped: EndGoal(false); break;
  }
}

void ScriptedPlayer::EndGoal(bool reached) {
  const Goal& goal = _pursuit.goal;
  _ctx.Trace("autoplay: " + Seconds(_world.Time().time) + GoalKindName(goal.kind) + " " + goal.name +
             (reached ? " reached" : " dropped"));
  if (reached) _report.NoteReached(goal.kind);
  _rule->End(_ctx, _pursuit, reached);
  if (!reached && goal.object.Get() != nullptr) _ctx.Drop(goal.object, _world.Time().time + kDropFor);
  _rule = nullptr;
  _thumb.ForgetPath();
}

void ScriptedPlayer::ForgetGoal() {
  _rule = nullptr;
  _thumb.ForgetPath();
  _thumb.Lift();
}

}  // namespace airport_app
