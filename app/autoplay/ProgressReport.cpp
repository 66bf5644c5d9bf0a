/*
 * Keeps the score of a scripted run and writes it as progress lines, trace lines and a closing
 * summary. Event handlers count served passengers, seating games and opened buildings as they
 * happen, while balance, levels and steps are read from the game on demand. A new airport passes
 * through two steps in order: FollowAirport records the arrival once its level has started, then
 * Announce takes the opening counts. Tick keeps those counts current, and Summary joins them per
 * airport.
 */
#include "app/autoplay/ProgressReport.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/buildings/GateController.h"
#include "airport/game/AirportZone.h"
#include "airport/game/InGameController.h"
#include "airport/game/LevelBehaviour.h"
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
#include "minigames/switching/MiniGameController.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"
#include "progression/missions/QuestPropagation.h"

namespace airport_app {

namespace {

using airport::BuildingContainer;
using airport::BuildingControllerBase;

// Rounds to the nearest second, halves away from zero: 89.5 gives 90.
long long Rounded(double seconds) { return static_cast<long long>(std::llround(seconds)); }

/// The opened buildings of the level in play (those with a buy zone).
int OpenedHere(const engine::World& world) {
  int opened = 0;
  for (const BuildingContainer* c : world.FindObjectsOfType<BuildingContainer>(true))
    if (const BuildingControllerBase* b = c->Building(); b != nullptr && b->IsActivated) ++opened;
  return opened;
}

/// The level in play's root object; null between levels.
engine::GameObject* LevelInPlay() {
  const airport::InGameController* game = airport::InGameController::Instance();
  airport::LevelBehaviour* level = game != nullptr ? game->CurrentLevel.Get() : nullptr;
  return level != nullptr ? &level->GetGameObject() : nullptr;
}

}  // namespace

// Optional parts are left out rather than printed as zero: a negative mission step means there is
// none to show, and an empty airport means no level is in play.
std::string Describe(const AutoplayProgress& p) {
  std::ostringstream s;
  s << "autoplay: " << Rounded(p.seconds) << " s, balance " << p.balance << ", buildings opened " << p.buildingsOpened
    << ", passengers served " << p.passengersServed << ", player level " << p.playerLevel;
  if (p.seatingGames > 0 || p.seated > 0)
    s << ", seating games " << p.seatingGames << " (" << p.seated << " passengers seated)";
  s << ", tutorial step " << p.tutorialStep;
  if (p.missionStep >= 0) s << ", mission step " << p.missionStep;
  if (p.flights > 0) s << ", flights " << p.flights;
  if (!p.airport.empty()) s << ", airport " << p.airport;
  return s.str();
}

ProgressReport::ProgressReport(engine::World& world, const ScriptedPlayerDef& def) : _world(world), _def(def) {
  _servedConnection =
      airport::QuestPropagation::PassengerProgressPropagation.Add([this](airport::BuildingType) { ++_served; });
  // Only raises a flag, since several buildings may open in one tick; Tick then counts them once.
  _activatedConnection = BuildingControllerBase::BuildingActivated.Add(
      engine::LifeRef{_world.Life()}, [this](airport::BuildingType, bool) { _openedChanged = true; });
  // Remembers which level object has started, so that FollowAirport can tell a level that is
  // merely current from one that is running.
  _levelStartedConnection = airport::LevelBehaviour::Started.Add([this] { _startedLevel = LevelInPlay(); });
  // A seating game's return completes with the game it left.
  _seatingConnection = airport::MiniGameController::OnMiniGameComplete.Add(engine::LifeRef{_world.Life()},
                                                                           [this](airport::MiniGameType from) {
                                                                             // Other mini games complete through the same event
                                                                             // and are not counted.
                                                                             if (from == airport::MiniGameType::Ragdoll)
                                                                               ++_seatingGames;
                                                                           });
  _seatedConnection =
      airport::QuestPropagation::RagdollPassengerPropagation.Add([this](airport::MissionStageType) { ++_seated; });
  _nextReport = _def.reportEvery;
}

void ProgressReport::Start() {
  // Takes a provisional baseline for a run that ends before any airport is announced. After the
  // first Announce it does nothing, so the settled baseline is kept.
  if (!_startRead) _start = Progress();
}

AutoplayProgress ProgressReport::Progress() const {
  AutoplayProgress p;
  p.seconds = _world.Time().time;
  p.balance = airport::AutoSaveManager::CollectedTicketAmount();
  p.buildingsOpened = OpenedHere(_world);
  p.passengersServed = _served;
  // The stat is looked up first, here and for the two steps below; without it the level is
  // reported as 0 and the steps keep their defaults.
  p.playerLevel = airport::PlayerStats::HasStat("PlayerLevel") ? airport::PlayerData::Instance().PlayerLevel() : 0;
  if (airport::PlayerStats::HasStat("TutorialStep")) p.tutorialStep = airport::PlayerData::Instance().TutorialStep();
  if (airport::GameConfig::MissionSystemEnabled().Value() && airport::PlayerStats::HasStat("MissionStep"))
    p.missionStep = airport::PlayerData::Instance().MissionStep();
  // Flights are the flight goals that were reached, not the planes that left.
  p.flights = _reached[static_cast<std::size_t>(GoalKind::Flight)];
  p.airport = CurrentAirport();
  p.seatingGames = _seatingGames;
  p.seated = _seated;
  return p;
}

void ProgressReport::Tick() {
  // The airport in play's count, after each opening there (a level's own openings at its start
  // are in the count its announcement takes).
  if (_openedChanged && _announced && CurrentAirport() == _airports.back().first) {
    // The flag is cleared only when the count is taken. An opening seen between levels or before
    // the announcement leaves it set, and Announce then clears it with its own count. The last
    // airport can be read in the condition because _announced is set only once one has been
    // recorded.
    _openedChanged = false;
    _opened[_openedHere].atEnd = OpenedHere(_world);
  }
  if (!_def.onLine || _world.Time().time < _nextReport) return;
  _def.onLine(Describe(Progress()));
  // Steps from the time that was due and not from now, so late ticks do not shift the rhythm: with
  // a report every 60 s, one written at 60.4 s is followed by one due at 120 s. After a long jump
  // the missed reports come one per tick.
  _nextReport += _def.reportEvery;
  // The trace shares the timer of the progress line, so it is written only when a line receiver is
  // set too.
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
  // Piles of other collectibles are skipped; the sum is of tickets, not of piles.
  for (const airport::CollectibleBulkBehaviour* pile : _world.FindObjectsOfType<airport::CollectibleBulkBehaviour>())
    if (pile->GetCollectibleType() == airport::CollectibleType::Ticket) lying += pile->AmountToSave();
  t << "; tickets lying " << lying << ", passengers " << _world.FindObjectsOfType<airport::PassengerController>().size()
    << (generator != nullptr && generator->IsGenerationPaused() ? ", generation paused" : "");
  _def.onTrace(t.str());
}

bool ProgressReport::FollowAirport(std::pair<int, int> departureShare) {
  const double now = _world.Time().time;
  const engine::GameObject* level = LevelInPlay();
  // Waits until the current level is the one whose start was heard. Before that the zone may be
  // named while its level is not yet running.
  if (level == nullptr || level != _startedLevel.Get()) return false;
  const std::string airport = CurrentAirport();
  // The same airport as the last entry is no new stay, which lets this be called repeatedly; true
  // comes back once per arrival.
  if (airport.empty() || (!_airports.empty() && _airports.back().first == airport)) return false;
  if (!_airports.empty() && _def.onLine) {
    // The stay runs from the recorded arrival to now: arriving at 120 s and leaving at 500.4 s
    // prints 380 s. The share is handed in by the caller because the level in play is already the
    // next one.
    std::ostringstream s;
    s << "autoplay: left " << _airports.back().first << " after " << Rounded(now - _airports.back().second)
      << " s with " << departureShare.first << " of " << departureShare.second << " buildings opened";
    _def.onLine(s.str());
  }
  _airports.emplace_back(airport, now);
  const airport::InGameController* game = airport::InGameController::Instance();
  // Grows together with _airports, one entry each, because Summary reads both with the same index.
  _airportLevels.push_back(game != nullptr ? airport::LevelResourcePath(game->CurrentZone) : std::string());
  // Holds back Tick's recount until Announce has picked the entry that belongs to this airport.
  _announced = false;
  return true;
}

void ProgressReport::Announce() {
  _announced = true;
  // Needs an airport recorded by FollowAirport first; with an empty list there is no last entry to
  // read.
  const std::string& airport = _airports.back().first;
  // Once settled: the level shows the saved balance and buildings by now.
  const AutoplayProgress p = Progress();
  // Only the first announcement sets the baseline, replacing what Start read, so the summary
  // compares the whole run with its first settled level.
  if (!_startRead) {
    _startRead = true;
    _start = p;
  }
  // The count just taken includes every opening up to now.
  _openedChanged = false;
  const auto known =
      std::find_if(_opened.begin(), _opened.end(), [&airport](const AirportOpened& a) { return a.airport == airport; });
  // One entry per airport name, however often it is visited. A return moves only the end count: an
  // airport first played from 3 to 8 and found with 9 later reads 3 -> 9.
  if (known == _opened.end()) {
    _opened.push_back({airport, p.buildingsOpened, p.buildingsOpened});
    _openedHere = _opened.size() - 1;
  } else {
    known->atEnd = p.buildingsOpened;
    // An index is kept because a pointer into the vector could dangle once a later airport is
    // added.
    _openedHere = static_cast<std::size_t>(known - _opened.begin());
  }
  if (_def.onLine) {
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
      // A container without a building or its price record has nothing to offer.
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
    // Each stay lasts until the next arrival, so travelling counts toward the airport left behind;
    // the last one runs until now. Arrivals at 5 s and 200 s, read at 260 s, give 195 s and 60 s.
    const double until = i + 1 < _airports.size() ? _airports[i + 1].second : _world.Time().time;
    times.emplace_back(_airports[i].first, until - _airports[i].second);
  }
  return times;
}

std::string ProgressReport::Summary() const {
  const AutoplayProgress end = Progress();
  // Per airport played: from its announcement to its last count (the one in play counted now).
  std::vector<AirportOpened> opened = _opened;
  // The live count belongs to the last entry only when that airport is announced and still in
  // play. Between levels the stored count stands, since a count taken then would not be that
  // airport's.
  const bool here = _announced && !end.airport.empty() && end.airport == _airports.back().first;
  // Written to the local copy, so a summary can be asked for in mid-run without changing the
  // record.
  if (here) opened[_openedHere].atEnd = end.buildingsOpened;
  int fromTotal = 0;
  int toTotal = 0;
  for (const AirportOpened& a : opened) {
    // Airports are summed: 2 -> 10 in one and 1 -> 4 in another give 3 -> 14 in total.
    fromTotal += a.atStart;
    toTotal += a.atEnd;
  }
  // No airport was announced, so the baseline and the current count are compared directly.
  if (opened.empty()) {
    fromTotal = _start.buildingsOpened;
    toTotal = end.buildingsOpened;
  }
  std::ostringstream s;
  s << "autoplay summary: " << Rounded(end.seconds) << " s, balance " << _start.balance << " -> " << end.balance
    << ", buildings opened " << fromTotal << " -> " << toTotal;
  if (!opened.empty()) {
    s << " (";
    for (std::size_t i = 0; i < opened.size(); ++i)
      s << (i == 0 ? "" : ", ") << opened[i].airport << " " << opened[i].atStart << " -> " << opened[i].atEnd;
    s << ")";
  }
  s << ", passengers served " << end.passengersServed << ", player level " << _start.playerLevel << " -> "
    << end.playerLevel << "; goals reached:";
  // Goes by the numeric values of GoalKind, so kGoalKinds must match the number of kinds and their
  // values must run from 0 without gaps. The order printed is the enum's, not the goal table's.
  for (std::size_t k = 0; k < kGoalKinds; ++k)
    s << (k == 0 ? " " : ", ") << GoalKindName(static_cast<GoalKind>(k)) << " " << _reached[k];
  s << "; airports:";
  const auto times = AirportTimes();
  for (std::size_t i = 0; i < times.size(); ++i)
    s << (i == 0 ? " " : ", ") << times[i].first << " (" << _airportLevels[i] << ") " << Rounded(times[i].second)
      << " s";
  // Names the opened buildings only while a level is in play.
  if (!end.airport.empty()) {
    s << "; opened in " << end.airport << ":";
    for (const BuildingContainer* c : _world.FindObjectsOfType<BuildingContainer>(true))
      if (const BuildingControllerBase* b = c->Building(); b != nullptr && b->IsActivated)
        s << " " << c->GetGameObject().Name();
  }
  return s.str();
}

}  // namespace airport_app
