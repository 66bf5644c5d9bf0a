#include "app/autoplay/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/buildings/GateController.h"
#include "airport/game/AirportZone.h"
#include "airport/game/InGameController.h"
#include "airport/gates/PilotDoorBehaviour.h"
#include "airport/generation/PassengerGenerator.h"
#include "airport/stages/PipelineManager.h"
#include "airport/travel/ZoneChangeTrigger.h"
#include "characters/buyzones/BuildingContainer.h"
#include "characters/input/InputController.h"
#include "characters/passengers/PassengerController.h"
#include "characters/player/PlayerController.h"
#include "characters/player/PlayerMovementController.h"
#include "characters/stacks/StoreItemStackBehaviour.h"
#include "characters/stacks/TailStackBehaviour.h"
#include "characters/staff/EmployeeController.h"
#include "characters/tickets/AutoSaveManager.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "economy/airports/ZoneChangeTriggerManager.h"
#include "economy/hiring/EmployeeManager.h"
#include "economy/hiring/RecruitmentManager.h"
#include "economy/records/BuildingInformation.h"
#include "economy/records/RemoteTunables.h"
#include "economy/restaurants/RestaurantInventoryController.h"
#include "economy/stores/ShelfController.h"
#include "economy/stores/StoreInventoryController.h"
#include "economy/stores/StoreWarehouseShelfController.h"
#include "economy/upgradezones/UpgradeBuilding.h"
#include "economy/upgradezones/UpgradeZoneTrigger.h"
#include "engine/core/World.h"
#include "engine/nav/NavGrid.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"
#include "progression/missions/QuestPropagation.h"
#include "ui/popups/UpgradePopUp.h"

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
constexpr float kThumbReach = 0.9f;   // of the joystick's radius
constexpr double kPopupWait = 2.0;    // on a staff zone: how long to wait for its popup
constexpr double kDeliverWait = 4.0;  // at a stock or shelf zone: how long to wait for the load to go
constexpr double kTravelWait = 15.0;
constexpr double kSettleAfterArrival = 1.0;  // seconds in a new airport before the first goal  // on a travel pad: how
                                             // long the departure may take to begin

std::string CurrentAirport() {
  const airport::InGameController* game = airport::InGameController::Instance();
  if (game == nullptr || game->CurrentLevel.Get() == nullptr) return {};
  return std::string(airport::ToString(game->CurrentZone));
}

/// The staff zone's popup as the zone opens it: its buildings, controller, role and title.
airport::UpgradePopUpParams ZoneParams(const airport::UpgradeBuilding& zone) {
  airport::UpgradePopUpParams params;
  params.Buildings = zone.PopupBuildings();
  params.RelatedUpgradeController = zone._relatedUpgradeController;
  params.RelatedEmployeeType = zone._relatedEmployeeType;
  params.Title = zone.Title();
  return params;
}

/// The role's first member: what makes its stage serve without the thumb (each later hire costs
/// some eight times as much).
bool FirstHire(const airport::UpgradePopUpParams& params) {
  return airport::UpgradePopUp::CanHire(params) &&
         airport::UpgradePopUp::HirePrice(params) <=
             airport::RecruitmentManager::CalculateEmployeeCost(0, params.RelatedEmployeeType);
}

/// The building is one of those whose opened share unlocks the next airport.
bool Counts(const BuildingControllerBase& b) {
  const airport::PipelineManager* pipeline = airport::PipelineManager::Instance();
  if (pipeline == nullptr || b.IsFreeBuilding()) return false;
  const auto& list = pipeline->BuildingControllerBases();
  return std::any_of(list.begin(), list.end(), [&](const auto& h) { return h.Get() == &b; });
}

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
    case GoalKind::Staff: return "staff";
    case GoalKind::Carry: return "carry";
    case GoalKind::Pilot: return "pilot";
    case GoalKind::Travel: return "travel";
    case GoalKind::Wake: return "wake";
  }
  return "?";
}

std::string Describe(const AutoplayProgress& p) {
  std::ostringstream s;
  s << "autoplay: " << static_cast<long long>(std::llround(p.seconds)) << " s, balance " << p.balance
    << ", buildings opened " << p.buildingsOpened << ", passengers served " << p.passengersServed << ", player level "
    << p.playerLevel;
  if (!p.airport.empty()) s << ", airport " << p.airport;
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
  p.airport = CurrentAirport();
  return p;
}

std::string ScriptedPlayer::Summary() const {
  const AutoplayProgress end = Progress();
  std::ostringstream s;
  s << "autoplay summary: " << static_cast<long long>(std::llround(end.seconds)) << " s, balance " << _start.balance
    << " -> " << end.balance << ", buildings opened " << _start.buildingsOpened << " -> " << end.buildingsOpened
    << ", passengers served " << end.passengersServed << ", player level " << _start.playerLevel << " -> "
    << end.playerLevel << "; goals reached:";
  for (std::size_t k = 0; k < kGoalKinds; ++k)
    s << (k == 0 ? " " : ", ") << GoalKindName(static_cast<GoalKind>(k)) << " " << _reached[k];
  s << "; airports:";
  const auto times = AirportTimes();
  for (std::size_t i = 0; i < times.size(); ++i)
    s << (i == 0 ? " " : ", ") << times[i].first << " " << static_cast<long long>(std::llround(times[i].second))
      << " s";
  s << "; opened:";
  for (const BuildingContainer* c : _world.FindObjectsOfType<BuildingContainer>(true))
    if (const BuildingControllerBase* b = c->Building(); b != nullptr && b->IsActivated)
      s << " " << c->GetGameObject().Name();
  return s.str();
}

std::vector<std::pair<std::string, double>> ScriptedPlayer::AirportTimes() const {
  std::vector<std::pair<std::string, double>> times;
  for (std::size_t i = 0; i < _airports.size(); ++i) {
    const double until = i + 1 < _airports.size() ? _airports[i + 1].second : _world.Time().time;
    times.emplace_back(_airports[i].first, until - _airports[i].second);
  }
  return times;
}

void ScriptedPlayer::FollowAirport(double now) {
  const std::string airport = CurrentAirport();
  if (airport.empty() || (!_airports.empty() && _airports.back().first == airport)) return;
  if (!_airports.empty() && _def.onLine) {
    std::ostringstream s;
    s << "autoplay: left " << _airports.back().first << " after "
      << static_cast<long long>(std::llround(now - _airports.back().second)) << " s with " << _departureShare.first
      << " of " << _departureShare.second << " buildings opened";
    _def.onLine(s.str());
  }
  _airports.emplace_back(airport, now);
  _announced = false;
  // A goal of the last airport is gone with its level.
  _hasGoal = false;
  _path.clear();
  Lift();
}

void ScriptedPlayer::Announce() {
  _announced = true;
  const std::string& airport = _airports.back().first;
  if (_def.onLine) {
    // Once settled: the level shows the saved balance and buildings by now.
    const AutoplayProgress p = Progress();
    std::ostringstream s;
    s << "autoplay: playing " << airport << " from " << static_cast<long long>(std::llround(_airports.back().second))
      << " s, balance " << p.balance << ", buildings opened " << p.buildingsOpened;
    _def.onLine(s.str());
  }
  if (_def.onTrace) {
    // What the airport has to buy: each building's price, and whether it counts for the pad.
    std::ostringstream s;
    s << "autoplay: " << airport << " offers:";
    for (const BuildingContainer* c : _world.FindObjectsOfType<BuildingContainer>(true)) {
      const BuildingControllerBase* b = c->Building();
      const BuildingInformation* info = c->GetBuildingInformation();
      if (b == nullptr || info == nullptr) continue;
      s << " " << c->GetGameObject().Name() << (Counts(*b) ? "*" : "") << " " << info->RemainCost()
        << (b->IsActivated ? " open" : "") << (!b->IsInUse ? " unused" : "");
    }
    _def.onTrace(s.str());
  }
}

void ScriptedPlayer::Trace(const std::string& text) const {
  if (_def.onTrace) _def.onTrace(text);
}

PlayerController* ScriptedPlayer::Player() const {
  PlayerController* player = _player.Get();
  if (player == nullptr || !player->GetGameObject().ActiveInHierarchy()) {
    player = PlayerController::Find();
    _player = player;
  }
  return player;
}

engine::Vector3 ScriptedPlayer::PlayerPosition() const {
  const PlayerController* player = Player();
  return player != nullptr ? player->GetTransform().Position() : engine::Vector3{};
}

void ScriptedPlayer::Tick() {
  const double now = _world.Time().time;
  if (!_started) {
    // The figures to compare with are those of the level in play, once it is there.
    if (Player() == nullptr) return;
    _started = true;
    _start = Progress();
    _lastPosition = PlayerPosition();
    _lastMoved = now;
  }
  if (_def.onLine && now >= _nextReport) {
    _def.onLine(Describe(Progress()));
    _nextReport += _def.reportEvery;
    if (_def.onTrace) {
      // Each opened building's queue and worker, and each gate's boarding.
      std::ostringstream t;
      t << "autoplay: opened buildings:";
      for (const BuildingControllerBase* b : _world.FindObjectsOfType<BuildingControllerBase>()) {
        if (!b->IsActivated) continue;
        const airport::EmployeeController* e = b->AssignedEmployee();
        t << " " << b->GetGameObject().Name() << " q" << b->PassengerQueue.size()
          << (e == nullptr     ? ""
              : e->IsFatique() ? " asleep"
                               : " staffed");
        if (const auto* gate = dynamic_cast<const airport::GateController*>(b))
          t << " boarded " << gate->CurrentNumberOfPassenger() << "/" << gate->Quota();
      }
      const airport::PassengerGenerator* generator = airport::PassengerGenerator::Instance();
      int lying = 0;
      for (const CollectibleBulkBehaviour* pile : _world.FindObjectsOfType<CollectibleBulkBehaviour>())
        if (pile->GetCollectibleType() == airport::CollectibleType::Ticket) lying += pile->AmountToSave();
      t << "; tickets lying " << lying << ", passengers "
        << _world.FindObjectsOfType<airport::PassengerController>().size()
        << (generator != nullptr && generator->IsGenerationPaused() ? ", generation paused" : "");
      _def.onTrace(t.str());
    }
  }
  // Between airports (the old level gone, the next one loading) the thumb rests.
  if (Player() == nullptr || CurrentAirport().empty()) {
    Lift();
    return;
  }
  FollowAirport(now);
  // A level's objects settle in their first frames (pads and doors hide themselves): look after.
  if (now - _airports.back().second < kSettleAfterArrival) return;
  if (!_announced) Announce();
  std::erase_if(_dropped, [now](const auto& d) { return d.second <= now || d.first.Get() == nullptr; });
  // A goal whose object is still there but no longer stands was done: the building opened, the
  // pile was taken.
  // A departure has begun: nothing of this airport is worth a touch any more.
  if (const auto* game = airport::InGameController::Instance(); game != nullptr && game->IsChangingZone()) {
    Lift();
    return;
  }
  // Staff asleep stop their stage: a walk to a pile or a turn at a desk gives way to the wake-up.
  if (_hasGoal && (_goal.kind == GoalKind::Collect || _goal.kind == GoalKind::Serve) && now >= _nextWakeLook) {
    _nextWakeLook = now + _def.rethinkEvery;
    if (Goal wake; FindWake(wake)) {
      Trace("autoplay: " + std::to_string(static_cast<long long>(now)) + " s " + GoalKindName(_goal.kind) + " " +
            _goal.name + " gives way to a wake-up");
      _hasGoal = false;
      _path.clear();
      Lift();
    }
  }
  // A goal whose object is still there but no longer stands was done: the building opened, the
  // pile was taken, the load delivered, the plane gone, the departure begun.
  if (_hasGoal && !GoalStands()) {
    engine::GameObject* go = _goal.object.Get();
    const bool there = go != nullptr && go->ActiveInHierarchy();
    EndGoal(_goal.kind == GoalKind::Pilot    ? _phase == Phase::Holding
            : _goal.kind == GoalKind::Travel ? go != nullptr
                                             : there);
  }
  // With nothing to do, the level is looked over again a little later (each look walks it).
  if (!_hasGoal && (now < _nextChoice || !ChooseGoal())) {
    if (now >= _nextChoice) _nextChoice = now + _def.rethinkEvery;
    Lift();
    return;
  }
  // The load is on the player's back: now to the stock or the shelf.
  if (_goal.kind == GoalKind::Carry && !_picked && CarriesLoad() && _goal.deliverTo) {
    _picked = true;
    _goal.target = *_goal.deliverTo;
    _goal.via.reset();
    _phase = Phase::Walking;
    _goalStarted = now;
    _lastPath = -1;
    _path.clear();
  }
  if (_phase == Phase::Walking)
    Walk();
  else
    Hold();
}

bool ScriptedPlayer::ChooseGoal() {
  Goal goal;
  // What earns first: staff awake, a stage's first hire, the building chosen to buy, then the
  // tickets lying about (before restocking or a turn at a desk, which earn less).
  const bool found = FindTravel(goal) || FindPilot(goal) || FindWake(goal) || FindStaff(goal) ||
                     FindBuy(goal, ChooseBuy()) || FindCollect(goal, _def.pileWorthPieces) || FindCarry(goal) ||
                     FindServe(goal) || FindCollect(goal, 1);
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
  _picked = false;
  _retried = false;
  _goalStarted = _world.Time().time;
  _lastPath = -1;
  _path.clear();
  return true;
}

bool ScriptedPlayer::Dropped(const engine::GameObject& go) const {
  return std::any_of(_dropped.begin(), _dropped.end(), [&](const auto& d) { return d.first.Get() == &go; });
}

ScriptedPlayer::BuyChoice ScriptedPlayer::ChooseBuy() const {
  BuyChoice choice;
  // With the way on open, the tickets are saved for the next airport.
  if (OpenPad() != nullptr) return choice;
  const std::int64_t balance = AutoSaveManager::CollectedTicketAmount();
  const std::vector<BuildingContainer*> containers = _world.FindObjectsOfType<BuildingContainer>();
  auto buyable = [this](const BuildingContainer& c) {
    const BuildingControllerBase* b = c.Building();
    const BuildingInformation* info = c.GetBuildingInformation();
    const airport::ActivationZoneBehaviour* zone = c.ClosedActivationZoneBehaviour();
    return b != nullptr && info != nullptr && zone != nullptr && !b->IsActivated && b->IsInUse &&
           zone->GetGameObject().ActiveInHierarchy() && !Dropped(c.GetGameObject()) && info->RemainCost() > 0;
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
  if (const auto* pads = _world.FindObjectOfType<airport::ZoneChangeTriggerManager>(true)) {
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
    const bool counts = Counts(*b);
    if (best == nullptr || counts > bestCounts || (counts == bestCounts && remain < bestCost)) {
      best = c;
      bestCost = remain;
      bestCounts = counts;
    }
  }
  choice.container = best;
  return choice;
}

bool ScriptedPlayer::FindBuy(Goal& goal, const BuyChoice& choice) const {
  if (choice.container == nullptr || choice.saving) return false;
  goal.kind = GoalKind::Buy;
  goal.target = choice.container->ClosedActivationZoneBehaviour()->GetTransform().Position();
  goal.object = &choice.container->GetGameObject();
  goal.name = choice.container->GetGameObject().Name();
  return true;
}

bool ScriptedPlayer::FindWake(Goal& goal) const {
  // A member of staff asleep at its post serves no one until the player walks into it.
  const airport::EmployeeController* nearest = nullptr;
  const engine::Vector3 at = PlayerPosition();
  for (const airport::EmployeeController* e : _world.FindObjectsOfType<airport::EmployeeController>()) {
    if (!e->IsFatique() || Dropped(e->GetGameObject())) continue;
    if (nearest == nullptr || Flat(at, e->GetTransform().Position()) < Flat(at, nearest->GetTransform().Position()))
      nearest = e;
  }
  if (nearest == nullptr) return false;
  goal.kind = GoalKind::Wake;
  goal.target = nearest->GetTransform().Position();
  goal.object = &nearest->GetGameObject();
  goal.name = nearest->GetGameObject().Name();
  return true;
}

bool ScriptedPlayer::FindCollect(Goal& goal, int minimumPieces) const {
  const CollectibleBulkBehaviour* best = nullptr;
  int bestCount = 0;
  const engine::Vector3 at = PlayerPosition();
  for (const CollectibleBulkBehaviour* pile : _world.FindObjectsOfType<CollectibleBulkBehaviour>()) {
    if (pile->GetCollectibleType() != airport::CollectibleType::Ticket || Dropped(pile->GetGameObject())) continue;
    // What a walk over it pays: the pieces shown and those beyond the pile's height.
    const int count = std::max<int>(pile->CurrentCollectibleCount(), pile->AmountToSave());
    if (pile->CurrentCollectibleCount() == 0 || count < minimumPieces) continue;
    if (best == nullptr || count > bestCount ||
        (count == bestCount && Flat(pile->GetTransform().Position(), at) < Flat(best->GetTransform().Position(), at))) {
      best = pile;
      bestCount = count;
    }
  }
  if (best == nullptr) return false;
  goal.kind = GoalKind::Collect;
  goal.target = best->GetTransform().Position();
  if (const engine::Transform* owner = best->GetTransform().Parent()) goal.name = owner->GetGameObject().Name() + "/";
  if (Flat(at, goal.target) < kStepOffWithin) goal.via = StepOffPoint(goal.target);
  goal.object = &best->GetGameObject();
  goal.name += best->GetGameObject().Name();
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
  double bestServed = 0;
  for (const BuildingControllerBase* b : _world.FindObjectsOfType<BuildingControllerBase>()) {
    const engine::GameObject* spot = b->OpenedBuildingActivationZone();
    if (!b->IsActivated || spot == nullptr || !spot->ActiveInHierarchy() || Dropped(b->GetGameObject())) continue;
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
  goal.kind = GoalKind::Serve;
  goal.target = best->OpenedBuildingActivationZone()->GetTransform().Position();
  goal.object = &best->GetGameObject();
  goal.name = best->GetGameObject().Name();
  return true;
}

std::pair<int, int> ScriptedPlayer::PadShare() const {
  // As the pipeline counts for the pad: the shown buildings in use, the free ones left out.
  std::pair<int, int> share{0, 0};
  if (const airport::PipelineManager* pipeline = airport::PipelineManager::Instance())
    for (const auto& h : pipeline->BuildingControllerBases()) {
      const BuildingControllerBase* b = h.Get();
      if (b == nullptr || b->IsFreeBuilding()) continue;
      if (b->GetGameObject().ActiveInHierarchy() && b->IsInUse) ++share.second;
      if (b->IsActivated) ++share.first;
    }
  return share;
}

double ScriptedPlayer::LastServed(const BuildingControllerBase& b) const {
  for (const auto& [handle, at] : _servedAt)
    if (handle.Get() == &b.GetGameObject()) return at;
  return -1;
}

bool ScriptedPlayer::FindStaff(Goal& goal) const {
  if (OpenPad() != nullptr) return false;
  // A zone whose popup offers the first hire of its role.
  for (const airport::UpgradeZoneTrigger* trigger : _world.FindObjectsOfType<airport::UpgradeZoneTrigger>()) {
    const airport::UpgradeBuilding* zone = trigger->GetUpgradeBuilding();
    if (zone == nullptr || !zone->IsActive() || !zone->IsOpenable() || Dropped(zone->GetGameObject())) continue;
    if (!FirstHire(ZoneParams(*zone))) continue;
    goal.kind = GoalKind::Staff;
    goal.target = trigger->GetTransform().Position();
    goal.object = &zone->GetGameObject();
    goal.name = zone->GetGameObject().Name();
    return true;
  }
  return false;
}

bool ScriptedPlayer::FindCarry(Goal& goal) const {
  const PlayerController* player = Player();
  if (player == nullptr) return false;
  // The supply truck's boxes, once unloaded, to the restaurant's stock.
  for (const airport::RestaurantInventoryController* stock :
       _world.FindObjectsOfType<airport::RestaurantInventoryController>()) {
    const CollectibleBulkBehaviour* cargo = stock->TruckBulk();
    if (cargo == nullptr || !cargo->IsReady || cargo->CurrentCollectibleCount() == 0) continue;
    if (!cargo->GetGameObject().ActiveInHierarchy() || Dropped(cargo->GetGameObject())) continue;
    goal.kind = GoalKind::Carry;
    goal.target = cargo->GetTransform().Position();
    goal.object = &cargo->GetGameObject();
    goal.name = cargo->GetGameObject().Name();
    goal.deliverTo = stock->GetTransform().Position();
    goal.deliverObject = &stock->GetGameObject();
    return true;
  }
  // Warehouse goods to the first bought shelf of their kind short of goods.
  for (const airport::StoreWarehouseShelfController* warehouse :
       _world.FindObjectsOfType<airport::StoreWarehouseShelfController>()) {
    const CollectibleBulkBehaviour* pile = warehouse->GetCollectibleBulkBehaviour();
    if (pile == nullptr || pile->CurrentCollectibleCount() == 0 || !pile->GetGameObject().ActiveInHierarchy() ||
        Dropped(pile->GetGameObject()))
      continue;
    for (const airport::ShelfController* shelf : _world.FindObjectsOfType<airport::ShelfController>()) {
      const airport::StoreInventoryController* zone = shelf->InventoryController();
      if (!shelf->IsActivated || shelf->ItemType() != warehouse->ItemType() || shelf->ProcessStartedForStack ||
          zone == nullptr || shelf->RequiredStockCount() <= 0 || shelf->StockCount() > 0)
        continue;
      goal.kind = GoalKind::Carry;
      goal.target = pile->GetTransform().Position();
      if (Flat(PlayerPosition(), goal.target) < kStepOffWithin) goal.via = StepOffPoint(goal.target);
      goal.object = &pile->GetGameObject();
      goal.name = pile->GetGameObject().Name();
      goal.deliverTo = zone->GetTransform().Position();
      goal.deliverObject = &zone->GetGameObject();
      return true;
    }
  }
  return false;
}

bool ScriptedPlayer::FindPilot(Goal& goal) const {
  for (const airport::PilotDoorBehaviour* door : _world.FindObjectsOfType<airport::PilotDoorBehaviour>()) {
    // The door zone shows while an opened gate's plane is full and no pilot is on the way.
    const airport::GateController* gate = door->Gate();
    if (gate == nullptr || !gate->IsActivated || door->ActivatorPilot() != nullptr || Dropped(door->GetGameObject()))
      continue;
    goal.kind = GoalKind::Pilot;
    goal.target = door->GetTransform().Position();
    goal.object = &door->GetGameObject();
    goal.name = door->GetGameObject().Name();
    return true;
  }
  return false;
}

const airport::ZoneChangeTrigger* ScriptedPlayer::OpenPad() const {
  // Shown once the next airport is unlocked here (a pad is live for its first frames too).
  if (!airport::ZoneChangeTriggerManager::IsNextAirportAchieved()) return nullptr;
  for (const airport::ZoneChangeTrigger* pad : _world.FindObjectsOfType<airport::ZoneChangeTrigger>())
    if (!pad->IsActivated()) return pad;
  return nullptr;
}

bool ScriptedPlayer::FindTravel(Goal& goal) const {
  // The next airport starts from nothing: the tickets to open its first buildings go along.
  if (AutoSaveManager::CollectedTicketAmount() < _def.travelReserve) return false;
  if (const airport::ZoneChangeTrigger* pad = OpenPad()) {
    if (Dropped(pad->GetGameObject())) return false;
    goal.kind = GoalKind::Travel;
    goal.target = pad->GetTransform().Position();
    goal.object = &pad->GetGameObject();
    goal.name = std::string("pad to ") + std::string(airport::ToString(pad->Zone()));
    return true;
  }
  return false;
}

bool ScriptedPlayer::CarriesLoad() const {
  const PlayerController* player = Player();
  const engine::GameObject* to = _goal.deliverObject.Get();
  if (player == nullptr || to == nullptr) return false;
  if (const auto* stock = to->GetComponent<airport::RestaurantInventoryController>()) {
    const airport::TailStackBehaviour* boxes =
        airport::RestaurantInventoryController::PlayerBoxStack(*player, stock->GetProductType());
    return boxes != nullptr && boxes->CanDecrease();
  }
  if (const auto* zone = to->GetComponent<airport::StoreInventoryController>()) {
    const airport::StoreItemStackBehaviour* goods = player->GetStoreItemStack(zone->GetStoreType());
    return goods != nullptr && goods->GetNumberOfSpecificTypeInCurrentList(zone->GetStoreItemType()) > 0;
  }
  return false;
}

bool ScriptedPlayer::UseStaffPopup() {
  const std::shared_ptr<airport::UpgradePopUpParams> popup = airport::UpgradePopUp::Active();
  const auto* zone =
      _goal.object.Get() != nullptr ? _goal.object.Get()->GetComponent<airport::UpgradeBuilding>() : nullptr;
  if (popup == nullptr || zone == nullptr || popup->RelatedEmployeeType != zone->_relatedEmployeeType) return false;
  // The popup's hire button, pressed while it offers the role's first member. No upgrade is bought:
  // once staff are woken the passenger generator sets the pace, and neither a faster nor a
  // longer-working member of staff moves more passengers.
  int bought = 0;
  while (FirstHire(*popup)) {
    const std::int32_t price = airport::UpgradePopUp::HirePrice(*popup);
    if (!airport::UpgradePopUp::Hire(*popup)) break;
    ++bought;
    // A hire that brought no one (the price did not move on) is not made again here.
    if (airport::UpgradePopUp::HirePrice(*popup) == price) {
      Trace("autoplay: " + _goal.name + ": a hire brought no one; no more hires here");
      _dropped.emplace_back(_goal.object, std::numeric_limits<double>::infinity());
      break;
    }
  }
  Trace("autoplay: " + std::to_string(static_cast<long long>(_world.Time().time)) + " s staff " + _goal.name + ": " +
        std::to_string(bought) + " bought");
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
    case GoalKind::Serve:
    case GoalKind::Staff:
    case GoalKind::Pilot: return true;
    case GoalKind::Wake: {
      const auto* e = go->GetComponent<airport::EmployeeController>();
      return e != nullptr && e->IsFatique();
    }
    case GoalKind::Carry: {
      if (_picked) return CarriesLoad();
      const auto* pile = go->GetComponent<CollectibleBulkBehaviour>();
      return pile != nullptr && (pile->CurrentCollectibleCount() > 0 || CarriesLoad());
    }
    case GoalKind::Travel: {
      const auto* pad = go->GetComponent<airport::ZoneChangeTrigger>();
      return pad != nullptr && !pad->IsActivated();
    }
  }
  return false;
}

void ScriptedPlayer::EndGoal(bool reached) {
  if (_def.onTrace)
    _def.onTrace("autoplay: " + std::to_string(static_cast<long long>(_world.Time().time)) + " s " +
                 GoalKindName(_goal.kind) + " " + _goal.name + (reached ? " reached" : " dropped"));
  if (reached) ++_reached[static_cast<std::size_t>(_goal.kind)];
  if (_goal.kind == GoalKind::Serve && _goal.object.Get() != nullptr) {
    std::erase_if(_servedAt, [](const auto& s) { return s.first.Get() == nullptr; });
    std::erase_if(_servedAt, [this](const auto& s) { return s.first.Get() == _goal.object.Get(); });
    _servedAt.emplace_back(_goal.object, _world.Time().time);
  }
  if (reached && _goal.kind == GoalKind::Travel) _departureShare = PadShare();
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
    case GoalKind::Staff:
      if (UseStaffPopup())
        EndGoal(true);
      else if (held > kPopupWait)
        EndGoal(false);
      break;
    case GoalKind::Carry:
      if (held > (_picked ? kDeliverWait : kCollectWait)) EndGoal(false);
      break;
    case GoalKind::Wake:
      if (held > kCollectWait) {
        // Stood in its reach before it fell asleep: step out and walk in again, once.
        if (!_retried) {
          _retried = true;
          if (const std::optional<engine::Vector3> off = StepOffPoint(_goal.target)) {
            _goal.via = off;
            _phase = Phase::Walking;
            _lastPath = -1;
            break;
          }
        }
        EndGoal(false);
      }
      break;
    case GoalKind::Pilot:
    case GoalKind::Travel:
      // The gauge fills while the player stands still; the goal ends when the plane or the player goes.
      if (held > kTravelWait) EndGoal(false);
      break;
    case GoalKind::Serve:
      if (_def.onTrace && held > _def.serveFor) {
        const auto* b = _goal.object.Get()->GetComponent<BuildingControllerBase>();
        const PlayerController* p = Player();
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
  PlayerController* player = Player();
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
