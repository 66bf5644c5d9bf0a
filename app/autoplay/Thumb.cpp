/*
 * Turns a walking target into touches on the world's event system. WalkToward searches the nav
 * grid, picks an aim point and hands the direction through Steer to Drag, which puts the finger
 * down on one call and drags it on later ones. Press, HoldStill, Drag and Lift share `_pressed`
 * and `_pressPoint`, so a second press is not sent while the finger is down and drags are measured
 * from where it landed. The stuck timer runs beside this, and a new press restarts it.
 */
#include "app/autoplay/Thumb.h"

#include <cmath>

#include "app/autoplay/LevelView.h"
#include "characters/input/InputController.h"
#include "characters/player/PlayerController.h"
#include "characters/player/PlayerMovementController.h"
#include "engine/core/World.h"
#include "engine/nav/NavGrid.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"

namespace airport_app {

namespace {

constexpr double kStuckSeconds = 2.0;  // pressing without moving this long: stuck
constexpr float kStuckDistance = 0.2f;
constexpr float kStraightWithin = 1.5f;  // closer than this the thumb aims at the target itself
constexpr float kWaypointReached = 0.3f;
constexpr float kThumbReach = 0.9f;  // of the joystick's radius

}  // namespace

void Thumb::Start(engine::Vector3 at) {
  _lastPosition = at;
  _lastMoved = _world.Time().time;
}

void Thumb::WalkToward(const airport::PlayerController* player, engine::Vector3 at, engine::Vector3 target,
                       double rethinkEvery) {
  const double now = _world.Time().time;
  // A negative `_lastPath` forces a search. Otherwise the old path is kept even when `target`
  // differs, so a caller that changes target calls ForgetPath first. With an interval of 0.5, a
  // path found at 10.0 serves until 10.5.
  if (_lastPath < 0 || now - _lastPath >= rethinkEvery) {
    _lastPath = now;
    _path.clear();
    if (auto* grid = _world.FindObjectOfType<engine::NavGrid>()) {
      engine::GridGraph& graph = grid->Graph();
      const engine::PathResult r = graph.FindPath(at, target, PlayerMask(), true);
      // Node 0 is skipped. A result of one node or none leaves the path empty, and the aim falls
      // back to the target.
      for (std::size_t i = 1; i < r.nodes.size(); ++i) _path.push_back(graph.NodePosition(r.nodes[i]));
    }
  }
  engine::Vector3 aim = target;
  if (Flat(at, target) > kStraightWithin) {
    while (!_path.empty() && Flat(at, _path.front()) < kWaypointReached) _path.erase(_path.begin());
    if (!_path.empty()) aim = _path.front();
  }
  Steer(player, engine::Vector3{aim.x - at.x, 0, aim.z - at.z});
}

bool Thumb::Stuck(engine::Vector3 at) {
  // The reference position moves only after more than 0.2 of displacement, so slow progress adds
  // up: 0.15 keeps it, and another 0.1 the same way makes 0.25 and restarts the count.
  if (Flat(at, _lastPosition) > kStuckDistance) {
    _lastPosition = at;
    _lastMoved = _world.Time().time;
    return false;
  }
  return _pressed && _world.Time().time - _lastMoved > kStuckSeconds;
}

void Thumb::RestartStuck() { _lastMoved = _world.Time().time; }

void Thumb::ForgetPath() {
  _lastPath = -1;
  _path.clear();
}

void Thumb::HoldStill() {
  if (_pressed) engine::EventSystem::Of(_world).PointerMove(_pressPoint);
}

void Thumb::Press() {
  if (_pressed) return;
  _pressPoint = FreePressPoint();
  engine::EventSystem::Of(_world).PointerDown(_pressPoint);
  _pressed = true;
  _lastMoved = _world.Time().time;
}

void Thumb::Lift() {
  if (!_pressed) return;
  engine::EventSystem::Of(_world).Release();
  _pressed = false;
}

void Thumb::Steer(const airport::PlayerController* player, engine::Vector3 worldDirection) {
  Drag(player, engine::Vector2{worldDirection.x, worldDirection.z});
}

void Thumb::Drag(const airport::PlayerController* player, engine::Vector2 direction) {
  const float length = direction.Magnitude();
  // Too short to normalise: leaving here avoids dividing by almost zero below and keeps the finger
  // as it was.
  if (length < 1e-4f) return;
  engine::EventSystem& events = engine::EventSystem::Of(_world);
  const engine::Joystick* joystick = player != nullptr && player->GetPlayerMovementController() != nullptr
                                         ? player->GetPlayerMovementController()->GetJoystick()
                                         : nullptr;
  const float reach = (joystick != nullptr ? joystick->Radius() : 100.0f) * kThumbReach;
  if (!_pressed) {
    _pressPoint = FreePressPoint();
    events.PointerDown(_pressPoint);
    _pressed = true;
    _lastMoved = _world.Time().time;
    return;
  }
  // The drag has full reach however near the aim is: direction (3, 4) with reach 90 gives an
  // offset of (54, 72).
  events.PointerMove(_pressPoint + direction / length * reach);
}

std::optional<engine::Vector2> Thumb::FindFreePressPoint() const {
  // A thumb presses where the screen shows no button or offer: the touch area itself.
  engine::RenderSystem& render = engine::RenderSystem::Of(_world);
  const float w = static_cast<float>(render.ScreenWidth());
  const float h = static_cast<float>(render.ScreenHeight());
  const airport::InputController* input = airport::InputController::Instance();
  const engine::EventSystem& events = engine::EventSystem::Of(_world);
  // Rows are tried from the middle outward, so the screen's centre is the first candidate.
  for (const float fy : {0.5f, 0.3f, 0.7f, 0.2f, 0.8f})
    for (const float fx : {0.5f, 0.3f, 0.7f}) {
      const engine::Vector2 p{w * fx, h * fy};
      const engine::GameObject* hit = events.Raycast(p).gameObject.Get();
      // Without an input controller there is nothing to compare the hit with, and the first
      // candidate is accepted.
      if (input == nullptr || hit == &input->GetGameObject()) return p;
    }
  return std::nullopt;
}

engine::Vector2 Thumb::FreePressPoint() const {
  const engine::RenderSystem& render = engine::RenderSystem::Of(_world);
  return FindFreePressPoint().value_or(engine::Vector2{static_cast<float>(render.ScreenWidth()) * 0.5f,
                                                       static_cast<float>(render.ScreenHeight()) * 0.5f});
}

}  // namespace airport_app
