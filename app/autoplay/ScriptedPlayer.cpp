#include "app/autoplay/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "airport/buildings/BuildingControllerBase.h"
#include "characters/buyzones/BuildingContainer.h"
#include "characters/input/InputController.h"
#include "characters/passengers/PassengerController.h"
#include "characters/player/PlayerController.h"
#include "characters/player/PlayerMovementController.h"
#include "characters/tickets/AutoSaveManager.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "economy/records/BuildingInformation.h"
#include "engine/core/World.h"
#include "engine/nav/NavGrid.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"
#include "progression/missions/QuestPropagation.h"

namespace airport_app {

namespace {

using airport::AutoSaveManager;
using airport::BuildingContainer;
using airport::BuildingControllerBase;
using airport::BuildingInformation;
using airport::CollectibleBulkBehaviour;
using airport::PlayerController;
using airport::PlayerData;

constexpr float kStepOffWithin = 2.5f;  // nearer a pile than this, step off it before walking on
constexpr double kSettleSeconds = 0.3;  // on a work spot, still, before the finger lifts
constexpr double kStallSeconds = 3.0;   // a payment that moves nothing this long has stalled
constexpr double kCollectWait = 2.0;    // on a pile: how long to wait for its pieces to go
constexpr double kStuckSeconds = 2.0;   // pressing without moving this long: stuck
constexpr float kStuckDistance = 0.2f;
constexpr double kDropFor = 20.0;        // a dropped goal's object is left alone this long
constexpr float kStraightWithin = 1.5f;  // closer than this the thumb aims at the target itself
constexpr float kWaypointReached = 0.3f;
constexpr float kThumbReach = 0.9f;  // of the joystick's radius

float Flat(engine::Vector3 a, engine::Vector3 b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

std::uint32_t PlayerMask() {
  const std::int32_t mask = PlayerData::Instance().TraversibleBitMask();
  return mask > 0 ? static_cast<std::uint32_t>(mask) : engine::GridGraph::kAllTags;
}

}  // namespace

const char* GoalKindName(GoalKind kind) {
  switch (kind) {
    case GoalKind::Buy: return "buy";
    case GoalKind::Collect: return "collect";
    case GoalKind::Serve: return "serve";
  }
  return "?";
}

std::string Describe(const AutoplayProgress& p) {
  std::ostringstream s;
  s << "autoplay: " << static_cast<long long>(std::llround(p.seconds)) << " s, balance " << p.balance
    << ", buildings opened " << p.buildingsOpened << ", passengers served " << p.passengersServed << ", player level "
    << p.playerLevel;
  return s.str();
}

ScriptedPlayer::ScriptedPlayer(engine::World& world, ScriptedPlayerDef def) : _world(world), _def(std::move(def)) {
  _servedConnection =
      airport::QuestPropagation::PassengerProgressPropagation.Add([this](airport::BuildingType) { ++_served; });
  _nextReport = _def.reportEvery;
}

ScriptedPlayer::~ScriptedPlayer() = default;

AutoplayProgress ScriptedPlayer::Progress() const {
  AutoplayProgress p;
  p.seconds = _world.Time().time;
  p.balance = AutoSaveManager::CollectedTicketAmount();
  for (const BuildingContainer* c : _world.FindObjectsOfType<BuildingContainer>(true))
    if (const BuildingControllerBase* b = c->Building(); b != nullptr && b->IsActivated) ++p.buildingsOpened;
  p.passengersServed = _served;
  p.playerLevel = airport::PlayerStats::HasStat("PlayerLevel") ? PlayerData::Instance().PlayerLevel() : 0;
  return p;
}

std::string ScriptedPlayer::Summary() const {
  const AutoplayProgress end = Progress();
  std::ostringstream s;
  s << "autoplay summary: " << static_cast<long long>(std::llround(end.seconds)) << " s, balance " << _start.balance
    << " -> " << end.balance << ", buildings opened " << _start.buildingsOpened << " -> " << end.buildingsOpened
    << ", passengers served " << end.passengersServed << ", player level " << _start.playerLevel << " -> "
    << end.playerLevel << "; goals reached: buy " << Reached(GoalKind::Buy) << ", collect "
    << Reached(GoalKind::Collect) << ", serve " << Reached(GoalKind::Serve) << "; opened:";
  for (const BuildingContainer* c : _world.FindObjectsOfType<BuildingContainer>(true))
    if (const BuildingControllerBase* b = c->Building(); b != nullptr && b->IsActivated)
      s << " " << c->GetGameObject().Name();
  return s.str();
}

engine::Vector3 ScriptedPlayer::PlayerPosition() const {
  const PlayerController* player = PlayerController::Find();
  return player != nullptr ? player->GetTransform().Position() : engine::Vector3{};
}

void ScriptedPlayer::Tick() {
  const double now = _world.Time().time;
  if (!_started) {
    // The figures to compare with are those of the level in play, once it is there.
    if (PlayerController::Find() == nullptr) return;
    _started = true;
    _start = Progress();
    _lastPosition = PlayerPosition();
    _lastMoved = now;
  }
  if (_def.onLine && now >= _nextReport) {
    _def.onLine(Describe(Progress()));
    _nextReport += _def.reportEvery;
  }
  std::erase_if(_dropped, [now](const auto& d) { return d.second <= now || d.first.Get() == nullptr; });
  // A goal whose object is still there but no longer stands was done: the building opened, the
  // pile was taken.
  if (_hasGoal && !GoalStands()) EndGoal(_goal.object.Get() != nullptr && _goal.object.Get()->ActiveInHierarchy());
  if (!_hasGoal && !ChooseGoal()) {
    Lift();
    return;
  }
  if (_phase == Phase::Walking)
    Walk();
  else
    Hold();
}

bool ScriptedPlayer::ChooseGoal() {
  Goal goal;
  const bool found =
      FindBuy(goal) || FindCollect(goal, _def.pileWorthPieces) || FindServe(goal) || FindCollect(goal, 1);
  if (!found) return false;
  _goal = goal;
  _hasGoal = true;
  if (_def.onTrace) {
    std::ostringstream t;
    t << "autoplay: " << static_cast<long long>(_world.Time().time) << " s goal " << GoalKindName(goal.kind) << " "
      << goal.name << " at (" << goal.target.x << ", " << goal.target.z << ") from (" << PlayerPosition().x << ", "
      << PlayerPosition().z << ")";
    _def.onTrace(t.str());
  }
  _phase = Phase::Walking;
  _goalStarted = _world.Time().time;
  _lastPath = -1;
  _path.clear();
  return true;
}

bool ScriptedPlayer::Dropped(const engine::GameObject& go) const {
  return std::any_of(_dropped.begin(), _dropped.end(), [&](const auto& d) { return d.first.Get() == &go; });
}

bool ScriptedPlayer::FindBuy(Goal& goal) const {
  const std::int64_t balance = AutoSaveManager::CollectedTicketAmount();
  const std::vector<BuildingContainer*> containers = _world.FindObjectsOfType<BuildingContainer>();
  // Until some opened building serves passengers nothing earns: only a building with a work spot
  // is worth the first tickets.
  const bool earns = std::any_of(containers.begin(), containers.end(), [](const BuildingContainer* c) {
    const BuildingControllerBase* b = c->Building();
    return b != nullptr && b->IsActivated && b->OpenedBuildingActivationZone() != nullptr;
  });
  const BuildingContainer* best = nullptr;
  std::int32_t bestCost = 0;
  for (const BuildingContainer* c : containers) {
    const BuildingControllerBase* b = c->Building();
    if (b != nullptr && !earns && b->OpenedBuildingActivationZone() == nullptr) continue;
    const BuildingInformation* info = c->GetBuildingInformation();
    const airport::ActivationZoneBehaviour* zone = c->ClosedActivationZoneBehaviour();
    if (b == nullptr || info == nullptr || zone == nullptr || b->IsActivated || !b->IsInUse) continue;
    if (!zone->GetGameObject().ActiveInHierarchy() || Dropped(c->GetGameObject())) continue;
    const std::int32_t remain = info->RemainCost();
    if (remain <= 0 || remain > balance) continue;
    if (best == nullptr || remain < bestCost) {
      best = c;
      bestCost = remain;
    }
  }
  if (best == nullptr) return false;
  goal.kind = GoalKind::Buy;
  goal.target = best->ClosedActivationZoneBehaviour()->GetTransform().Position();
  goal.object = &best->GetGameObject();
  goal.name = best->GetGameObject().Name();
  return true;
}

bool ScriptedPlayer::FindCollect(Goal& goal, int minimumPieces) const {
  const CollectibleBulkBehaviour* best = nullptr;
  const engine::Vector3 at = PlayerPosition();
  for (const CollectibleBulkBehaviour* pile : _world.FindObjectsOfType<CollectibleBulkBehaviour>()) {
    if (pile->GetCollectibleType() != airport::CollectibleType::Ticket || Dropped(pile->GetGameObject())) continue;
    const int count = pile->CurrentCollectibleCount();
    if (count < minimumPieces) continue;
    if (best == nullptr || count > best->CurrentCollectibleCount() ||
        (count == best->CurrentCollectibleCount() &&
         Flat(pile->GetTransform().Position(), at) < Flat(best->GetTransform().Position(), at)))
      best = pile;
  }
  if (best == nullptr) return false;
  goal.kind = GoalKind::Collect;
  goal.target = best->GetTransform().Position();
  if (Flat(at, goal.target) < kStepOffWithin) goal.via = StepOffPoint(goal.target);
  goal.object = &best->GetGameObject();
  goal.name = best->GetGameObject().Name();
  return true;
}

std::optional<engine::Vector3> ScriptedPlayer::StepOffPoint(engine::Vector3 pile) const {
  auto* grid = _world.FindObjectOfType<engine::NavGrid>();
  if (grid == nullptr) return std::nullopt;
  const engine::GridGraph& graph = grid->Graph();
  const engine::Vector3 sides[] = {
      {0, 0, kStepOffWithin}, {kStepOffWithin, 0, 0}, {-kStepOffWithin, 0, 0}, {0, 0, -kStepOffWithin}};
  for (const engine::Vector3& side : sides) {
    const engine::Vector3 p{pile.x + side.x, pile.y, pile.z + side.z};
    const int node = graph.NodeContaining(p);
    if (node != engine::GridGraph::kNone && graph.Passable(node, PlayerMask())) return p;
  }
  return std::nullopt;
}

bool ScriptedPlayer::FindServe(Goal& goal) const {
  const BuildingControllerBase* best = nullptr;
  std::size_t bestQueue = 0;
  for (const BuildingControllerBase* b : _world.FindObjectsOfType<BuildingControllerBase>()) {
    const engine::GameObject* spot = b->OpenedBuildingActivationZone();
    if (!b->IsActivated || spot == nullptr || !spot->ActiveInHierarchy() || Dropped(b->GetGameObject())) continue;
    if (b->AssignedEmployee() != nullptr) continue;
    const std::size_t queue = b->PassengerQueue.size();
    if (best == nullptr || queue > bestQueue) {
      best = b;
      bestQueue = queue;
    }
  }
  if (best == nullptr) return false;
  goal.kind = GoalKind::Serve;
  goal.target = best->OpenedBuildingActivationZone()->GetTransform().Position();
  goal.object = &best->GetGameObject();
  goal.name = best->GetGameObject().Name();
  return true;
}

bool ScriptedPlayer::GoalStands() const {
  engine::GameObject* go = _goal.object.Get();
  if (go == nullptr || !go->ActiveInHierarchy()) return false;
  switch (_goal.kind) {
    case GoalKind::Buy: {
      const auto* c = go->GetComponent<BuildingContainer>();
      return c != nullptr && c->Building() != nullptr && !c->Building()->IsActivated;
    }
    case GoalKind::Collect: {
      const auto* pile = go->GetComponent<CollectibleBulkBehaviour>();
      return pile != nullptr && pile->CurrentCollectibleCount() > 0;
    }
    case GoalKind::Serve: return true;
  }
  return false;
}

void ScriptedPlayer::EndGoal(bool reached) {
  if (_def.onTrace)
    _def.onTrace("autoplay: " + std::to_string(static_cast<long long>(_world.Time().time)) + " s " +
                 GoalKindName(_goal.kind) + " " + _goal.name + (reached ? " reached" : " dropped"));
  if (reached) ++_reached[static_cast<std::size_t>(_goal.kind)];
  if (!reached && _goal.object.Get() != nullptr) _dropped.emplace_back(_goal.object, _world.Time().time + kDropFor);
  _hasGoal = false;
  _path.clear();
}

void ScriptedPlayer::Walk() {
  const double now = _world.Time().time;
  const engine::Vector3 at = PlayerPosition();
  if (now - _goalStarted > _def.giveUpAfter) {
    EndGoal(false);
    Lift();
    return;
  }
  if (_goal.via && Flat(at, *_goal.via) <= _def.arriveWithin) {
    _goal.via.reset();
    _lastPath = -1;
  }
  const engine::Vector3 target = _goal.via ? *_goal.via : _goal.target;
  if (!_goal.via && Flat(at, _goal.target) <= _def.arriveWithin) {
    // On a work spot the finger stays down, still, until the spot has taken the player: the lift
    // then puts it to work. Elsewhere it lifts at once (a buy zone counts down while untouched).
    if (_goal.kind == GoalKind::Serve && _pressed)
      engine::EventSystem::Of(_world).PointerMove(_pressPoint);
    else
      Lift();
    _phase = Phase::Holding;
    _holdStarted = now;
    const auto* c = _goal.object.Get() != nullptr ? _goal.object.Get()->GetComponent<BuildingContainer>() : nullptr;
    _paidAtHold =
        c != nullptr && c->GetBuildingInformation() != nullptr ? c->GetBuildingInformation()->TicketsSpent : 0;
    return;
  }
  // Stuck against something the grid does not know: drop the goal and choose again.
  if (Flat(at, _lastPosition) > kStuckDistance) {
    _lastPosition = at;
    _lastMoved = now;
  } else if (_pressed && now - _lastMoved > kStuckSeconds) {
    if (_goal.via) {
      // The way off the pile is blocked: walk onto it from here.
      _goal.via.reset();
      _lastMoved = now;
      _lastPath = -1;
      return;
    }
    EndGoal(false);
    Lift();
    _lastMoved = now;
    return;
  }
  if (_lastPath < 0 || now - _lastPath >= _def.rethinkEvery) {
    _lastPath = now;
    _path.clear();
    if (auto* grid = _world.FindObjectOfType<engine::NavGrid>()) {
      engine::GridGraph& graph = grid->Graph();
      const engine::PathResult r = graph.FindPath(at, target, PlayerMask(), true);
      for (std::size_t i = 1; i < r.nodes.size(); ++i) _path.push_back(graph.NodePosition(r.nodes[i]));
    }
  }
  engine::Vector3 aim = target;
  if (Flat(at, target) > kStraightWithin) {
    while (!_path.empty() && Flat(at, _path.front()) < kWaypointReached) _path.erase(_path.begin());
    if (!_path.empty()) aim = _path.front();
  }
  Steer(engine::Vector3{aim.x - at.x, 0, aim.z - at.z});
}

void ScriptedPlayer::Hold() {
  const double now = _world.Time().time;
  const double held = now - _holdStarted;
  switch (_goal.kind) {
    case GoalKind::Buy: {
      // Standing still pays; a payment that no longer moves has stalled (empty balance, shut gate).
      const auto* c = _goal.object.Get()->GetComponent<BuildingContainer>();
      const std::int32_t paid = c->GetBuildingInformation() != nullptr ? c->GetBuildingInformation()->TicketsSpent : 0;
      if (paid != _paidAtHold) {
        _paidAtHold = paid;
        _holdStarted = now;
      } else if (held > kStallSeconds) {
        EndGoal(false);
      }
      break;
    }
    case GoalKind::Collect:
      if (held > kCollectWait) EndGoal(false);
      break;
    case GoalKind::Serve:
      if (_def.onTrace && held > _def.serveFor) {
        const auto* b = _goal.object.Get()->GetComponent<BuildingControllerBase>();
        const PlayerController* p = PlayerController::Find();
        _def.onTrace("autoplay: serving " + _goal.name + ": queue " + std::to_string(b->PassengerQueue.size()) +
                     ", working " + (p != nullptr && p->IsWorking() ? "yes" : "no") + ", passengers " +
                     std::to_string(_world.FindObjectsOfType<airport::PassengerController>().size()));
      }
      if (held > kSettleSeconds) Lift();
      if (held > _def.serveFor) EndGoal(true);
      break;
  }
}

void ScriptedPlayer::Steer(engine::Vector3 worldDirection) {
  const float length = std::sqrt(worldDirection.x * worldDirection.x + worldDirection.z * worldDirection.z);
  if (length < 1e-4f) return;
  engine::EventSystem& events = engine::EventSystem::Of(_world);
  PlayerController* player = PlayerController::Find();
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
  events.PointerMove(engine::Vector2{_pressPoint.x + worldDirection.x / length * reach,
                                     _pressPoint.y + worldDirection.z / length * reach});
}

engine::Vector2 ScriptedPlayer::FreePressPoint() const {
  // A thumb presses where the screen shows no button or offer: the touch area itself.
  engine::RenderSystem& render = engine::RenderSystem::Of(_world);
  const float w = static_cast<float>(render.ScreenWidth());
  const float h = static_cast<float>(render.ScreenHeight());
  const airport::InputController* input = airport::InputController::Instance();
  const engine::EventSystem& events = engine::EventSystem::Of(_world);
  for (const float fy : {0.5f, 0.3f, 0.7f, 0.2f, 0.8f})
    for (const float fx : {0.5f, 0.3f, 0.7f}) {
      const engine::Vector2 p{w * fx, h * fy};
      const engine::GameObject* hit = events.Raycast(p).gameObject.Get();
      if (input == nullptr || hit == &input->GetGameObject()) return p;
    }
  return engine::Vector2{w * 0.5f, h * 0.5f};
}

void ScriptedPlayer::Lift() {
  if (!_pressed) return;
  engine::EventSystem::Of(_world).Release();
  _pressed = false;
}

}  // namespace airport_app
