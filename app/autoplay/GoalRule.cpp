/*
 * Answers the questions the goal rules share: the time, where the player is, and which objects to
 * leave alone for now. It also gives the defaults a rule falls back on when its goal arrives or
 * ends.
 */
#include "app/autoplay/GoalRule.h"

#include <algorithm>

#include "app/autoplay/ScriptedPlayerDef.h"
#include "app/autoplay/Thumb.h"
#include "characters/player/PlayerController.h"
#include "engine/core/World.h"

namespace airport_app {

double GoalContext::Now() const { return _world.Time().time; }

airport::PlayerController* GoalContext::Player() const {
  airport::PlayerController* player = _player.Get();
  // An inactive player counts as lost, so a handle left from an earlier level leads to a new
  // search. When that finds nobody, the next call searches again.
  if (player == nullptr || !player->GetGameObject().ActiveInHierarchy()) {
    player = airport::PlayerController::Find();
    _player = player;
  }
  return player;
}

engine::Vector3 GoalContext::PlayerPosition() const {
  const airport::PlayerController* player = Player();
  return player != nullptr ? player->GetTransform().Position() : engine::Vector3{};
}

bool GoalContext::Dropped(const engine::GameObject& go) const {
  return std::any_of(_dropped.begin(), _dropped.end(), [&](const auto& d) { return d.first.Get() == &go; });
}

void GoalContext::Drop(engine::Handle<engine::GameObject> go, double until) { _dropped.emplace_back(go, until); }

void GoalContext::ExpireDrops() {
  const double now = Now();
  // A drop until infinity never runs out by time and goes only with its object.
  std::erase_if(_dropped, [now](const auto& d) { return d.second <= now || d.first.Get() == nullptr; });
}

void GoalContext::Trace(const std::string& text) const {
  if (_def.onTrace) _def.onTrace(text);
}

bool GoalRule::ReachedWhenDone(const Pursuit& p) const {
  const engine::GameObject* go = p.goal.object.Get();
  return go != nullptr && go->ActiveInHierarchy();
}

void GoalRule::Arrive(GoalContext& ctx, Pursuit& /*p*/) { ctx.GetThumb().Lift(); }

}  // namespace airport_app
