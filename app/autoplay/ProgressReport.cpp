#include "app/autoplay/ProgressReport.h"

#include <cmath>
#include <sstream>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/buildings/GateController.h"
#include "airport/generation/PassengerGenerator.h"
#include "app/autoplay/LevelView.h"
#include "app/autoplay/ScriptedPlayerDef.h"
#include "characters/buyzones/BuildingContainer.h"
#include "characters/passengers/PassengerController.h"
#include "characters/staff/EmployeeController.h"
#include "characters/tickets/AutoSaveManager.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "economy/records/BuildingInformation.h"
#include "engine/core/World.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"
#include "progression/missions/QuestPropagation.h"

namespace airport_app {

namespace {

using airport::BuildingContainer;
using airport::BuildingControllerBase;

long long Rounded(double seconds) { return static_cast<long long>(std::llround(seconds)); }

}  // namespace

std::string Describe(const AutoplayProgress& p) {
  std::ostringstream s;
  s << "autoplay: " << Rounded(p.seconds) << " s, balance " << p.balance << ", buildings opened " << p.buildingsOpened
    << ", passengers served " << p.passengersServed << ", player level " << p.playerLevel;
  if (!p.airport.empty()) s << ", airport " << p.airport;
  return s.str();
}

ProgressReport::ProgressReport(engine::World& world, const ScriptedPlayerDef& def) : _world(world), _def(def) {
  _servedConnection =
      airport::QuestPropagation::PassengerProgressPropagation.Add([this](airport::BuildingType) { ++_served; });
  _nextReport = _def.reportEvery;
}

void ProgressReport::Start() { _start = Progress(); }

AutoplayProgress ProgressReport::Progress() const {
  AutoplayProgress p;
  p.seconds = _world.Time().time;
  p.balance = airport::AutoSaveManager::CollectedTicketAmount();
  for (const BuildingContainer* c : _world.FindObjectsOfType<BuildingContainer>(true))
    if (const BuildingControllerBase* b = c->Building(); b != nullptr && b->IsActivated) ++p.buildingsOpened;
  p.passengersServed = _served;
  p.playerLevel = airport::PlayerStats::HasStat("PlayerLevel") ? airport::PlayerData::Instance().PlayerLevel() : 0;
  p.airport = CurrentAirport();
  return p;
}

void ProgressReport::Tick() {
  if (!_def.onLine || _world.Time().time < _nextReport) return;
  _def.onLine(Describe(Progress()));
  _nextReport += _def.reportEvery;
  if (!_def.onTrace) return;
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
  for (const airport::CollectibleBulkBehaviour* pile : _world.FindObjectsOfType<airport::CollectibleBulkBehaviour>())
    if (pile->GetCollectibleType() == airport::CollectibleType::Ticket) lying += pile->AmountToSave();
  t << "; tickets lying " << lying << ", passengers " << _world.FindObjectsOfType<airport::PassengerController>().size()
    << (generator != nullptr && generator->IsGenerationPaused() ? ", generation paused" : "");
  _def.onTrace(t.str());
}

bool ProgressReport::FollowAirport(std::pair<int, int> departureShare) {
  const double now = _world.Time().time;
  const std::string airport = CurrentAirport();
  if (airport.empty() || (!_airports.empty() && _airports.back().first == airport)) return false;
  if (!_airports.empty() && _def.onLine) {
    std::ostringstream s;
    s << "autoplay: left " << _airports.back().first << " after " << Rounded(now - _airports.back().second)
      << " s with " << departureShare.first << " of " << departureShare.second << " buildings opened";
    _def.onLine(s.str());
  }
  _airports.emplace_back(airport, now);
  _announced = false;
  return true;
}

void ProgressReport::Announce() {
  _announced = true;
  const std::string& airport = _airports.back().first;
  if (_def.onLine) {
    // Once settled: the level shows the saved balance and buildings by now.
    const AutoplayProgress p = Progress();
    std::ostringstream s;
    s << "autoplay: playing " << airport << " from " << Rounded(_airports.back().second) << " s, balance " << p.balance
      << ", buildings opened " << p.buildingsOpened;
    _def.onLine(s.str());
  }
  if (_def.onTrace) {
    // What the airport has to buy: each building's price, and whether it counts for the pad.
    std::ostringstream s;
    s << "autoplay: " << airport << " offers:";
    for (const BuildingContainer* c : _world.FindObjectsOfType<BuildingContainer>(true)) {
      const BuildingControllerBase* b = c->Building();
      const airport::BuildingInformation* info = c->GetBuildingInformation();
      if (b == nullptr || info == nullptr) continue;
      s << " " << c->GetGameObject().Name() << (CountsForPad(*b) ? "*" : "") << " " << info->RemainCost()
        << (b->IsActivated ? " open" : "") << (!b->IsInUse ? " unused" : "");
    }
    _def.onTrace(s.str());
  }
}

std::vector<std::pair<std::string, double>> ProgressReport::AirportTimes() const {
  std::vector<std::pair<std::string, double>> times;
  for (std::size_t i = 0; i < _airports.size(); ++i) {
    const double until = i + 1 < _airports.size() ? _airports[i + 1].second : _world.Time().time;
    times.emplace_back(_airports[i].first, until - _airports[i].second);
  }
  return times;
}

std::string ProgressReport::Summary() const {
  const AutoplayProgress end = Progress();
  std::ostringstream s;
  s << "autoplay summary: " << Rounded(end.seconds) << " s, balance " << _start.balance << " -> " << end.balance
    << ", buildings opened " << _start.buildingsOpened << " -> " << end.buildingsOpened << ", passengers served "
    << end.passengersServed << ", player level " << _start.playerLevel << " -> " << end.playerLevel
    << "; goals reached:";
  for (std::size_t k = 0; k < kGoalKinds; ++k)
    s << (k == 0 ? " " : ", ") << GoalKindName(static_cast<GoalKind>(k)) << " " << _reached[k];
  s << "; airports:";
  const auto times = AirportTimes();
  for (std::size_t i = 0; i < times.size(); ++i)
    s << (i == 0 ? " " : ", ") << times[i].first << " " << Rounded(times[i].second) << " s";
  s << "; opened:";
  for (const BuildingContainer* c : _world.FindObjectsOfType<BuildingContainer>(true))
    if (const BuildingControllerBase* b = c->Building(); b != nullptr && b->IsActivated)
      s << " " << c->GetGameObject().Name();
  return s.str();
}

}  // namespace airport_app
