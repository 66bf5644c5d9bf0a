/*
 * Runs the player's climb through the leagues and keeps it in PlayerData. Initialize seeds the
 * save, UpdateLeaderboard reloads it, draws the places to gain and lays out the competitors frame,
 * and PlayUpdateAnimation applies that draw and starts the reordering. Each animation needs its
 * own UpdateLeaderboard before it, since a second call would subtract the same progress again.
 */
#include "progression/league/LeaderboardTableElement.h"

#include <algorithm>
#include <utility>

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "playerdata/PlayerData.h"
#include "playerdata/StatKeys.h"
#include "playerdata/stats/PlayerStats.h"
#include "progression/league/LeaderboardCompetitorsFrame.h"
#include "progression/league/LeaderboardLeagueIndicatorElement.h"

namespace airport {

// Only the serialized fields are copied; the loaded position, league and progress start at their
// defaults until UpdateLeaderboard runs.
LeaderboardTableElement::LeaderboardTableElement(const LeaderboardTableElement& other)
    : engine::Component(other),
      _competitorsFrame(other._competitorsFrame),
      _leagueIndicatorElements(other._leagueIndicatorElements),
      _leagueIndicatorText(other._leagueIndicatorText),
      _leagueData(other._leagueData) {}

void LeaderboardTableElement::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_competitorsFrame", _competitorsFrame);
  engine::Field(v, "_leagueIndicatorElements", _leagueIndicatorElements);
  engine::Field(v, "_leagueIndicatorText", _leagueIndicatorText);
  engine::Field(v, "_leagueData", _leagueData);
}

float LeaderboardTableElement::ReorderTimeOf(std::int32_t progress) {
  const std::int32_t m = std::min(progress, 20);
  if (m < 2) return PlayerElementMoveMinTime;
  // Grows linearly from 0.5 s: a progress of 2 takes about 0.58 s, and 20 or more takes 2 s.
  return static_cast<float>(m - 1) * 1.5f / 19.0f + PlayerElementMoveMinTime;
}

void LeaderboardTableElement::Initialize() {
  // An existing saved league index means the climb has begun, so it is not overwritten.
  if (PlayerStats::HasStat(StatKeys::LeaderboardLeagueTypeIndex) || _leagueData.empty()) return;
  _currentLeagueDataIndex = 0;
  _playerCurrentPosition = std::max(1, _leagueData.front().PlayerCount);
  Save();
}

void LeaderboardTableElement::LoadSaved() {
  const PlayerData& data = PlayerData::Instance();
  _playerCurrentPosition = std::max(1, data.LeaderboardPosition());
  const auto last = static_cast<std::int32_t>(_leagueData.size()) - 1;
  _currentLeagueDataIndex = data.LeaderboardLeagueIndex();
  // The index is later used on _leagueData, so it must not pass the end. A value of -1 is kept and
  // stands for no league yet.
  if (_currentLeagueDataIndex > last) {
    GetWorld().GetLog().Warning("LeaderboardTableElement: the saved league " + std::to_string(_currentLeagueDataIndex) +
                                " is past the last league " + std::to_string(last) + "; the last league is shown");
    _currentLeagueDataIndex = last;
  }
  if (_currentLeagueDataIndex < -1) _currentLeagueDataIndex = -1;
}

void LeaderboardTableElement::Save() const {
  PlayerData& data = PlayerData::Instance();
  data.SetLeaderboardLeagueIndex(_currentLeagueDataIndex);
  data.SetLeaderboardPosition(_playerCurrentPosition);
}

bool LeaderboardTableElement::IsLeaderboardCompleted() const {
  const PlayerData& data = PlayerData::Instance();
  // Reads the saved values, not the members, so a change counts only after Save.
  return !_leagueData.empty() && data.LeaderboardLeagueIndex() >= static_cast<std::int32_t>(_leagueData.size()) - 1 &&
         data.LeaderboardPosition() <= 1;
}

void LeaderboardTableElement::SetNextLeague() {
  if (_leagueData.empty()) return;
  // From -1 this gives league 0. At the last league the index stays and only the position starts
  // over.
  _currentLeagueDataIndex = std::min(_currentLeagueDataIndex + 1, static_cast<std::int32_t>(_leagueData.size()) - 1);
  _playerCurrentPosition =
      std::max(1, _leagueData[static_cast<std::size_t>(std::max(0, _currentLeagueDataIndex))].PlayerCount);
  Save();
}

void LeaderboardTableElement::SetLeagueName(const std::string& name) {
  if (engine::Text* t = _leagueIndicatorText.Get()) t->SetText(name + " LEAGUE");
}

void LeaderboardTableElement::SetLeague() {
  // Cup i stands for league i, so cups beyond the current league, even past the end of the list,
  // show as locked.
  for (std::size_t i = 0; i < _leagueIndicatorElements.size(); ++i) {
    LeaderboardLeagueIndicatorElement* cup = _leagueIndicatorElements[i].Get();
    if (cup == nullptr) continue;
    const auto index = static_cast<std::int32_t>(i);
    if (index < _currentLeagueDataIndex) {
      cup->SetState(LeagueIndicatorState::Passed);
    } else if (index == _currentLeagueDataIndex) {
      cup->SetState(LeagueIndicatorState::Current);
    } else {
      cup->SetState(LeagueIndicatorState::Locked);
    }
  }
  SetLeagueName(_currentLeagueData.LeagueName);
}

void LeaderboardTableElement::UpdateLeaderboard() {
  if (_leagueData.empty()) {
    GetWorld().GetLog().Warning("LeaderboardTableElement: the table has no leagues; nothing is shown");
    return;
  }
  LoadSaved();
  // The move up waits until the next opening, so the player first sees position 1 reached in the
  // old league.
  if (_playerCurrentPosition == 1 && !IsLeaderboardCompleted()) SetNextLeague();
  if (_currentLeagueDataIndex < 0) {
    // A saved position above 1 without a league: the first league, as far as the player got.
    _currentLeagueDataIndex = 0;
    Save();
  }
  // Must be set before SetLeague, which takes the caption from it.
  _currentLeagueData = _leagueData[static_cast<std::size_t>(_currentLeagueDataIndex)];
  SetLeague();

  std::int32_t low = _currentLeagueData.MINProgressAmount;
  std::int32_t high = _currentLeagueData.MAXProgressAmount;
  // Puts the limits in order and keeps them at zero or above: -2 and -5 both become 0, so the
  // player never loses places.
  if (low > high) std::swap(low, high);
  low = std::max(0, low);
  high = std::max(low, high);
  _progressAmount = GetWorld().Rng().Range(low, high + 1);
  // Stops the climb at position 1: from 12, a draw of 15 becomes 11. At position 1 the progress is
  // 0.
  if (_playerCurrentPosition - _progressAmount < 2) _progressAmount = _playerCurrentPosition - 1;

  if (LeaderboardCompetitorsFrame* frame = _competitorsFrame.Get()) {
    frame->SetProgress(_progressAmount, ReorderTimeOf(_progressAmount));
    frame->SetCompetitors(_playerCurrentPosition, _progressAmount);
  }
}

void LeaderboardTableElement::PlayUpdateAnimation(std::function<void()> onComplete) {
  LeaderboardCompetitorsFrame* frame = _competitorsFrame.Get();
  // Checked before the new position is saved. Afterwards, reaching position 1 in the last league
  // would already count as completed and skip its animation.
  if (IsLeaderboardCompleted() || _leagueData.empty() || frame == nullptr) {
    if (onComplete) onComplete();
    return;
  }
  _playerCurrentPosition -= _progressAmount;
  // Saving before the animation keeps the gain if the panel closes midway.
  Save();
  _orderingCompleted = frame->OrderingCompleted.Add(*this, &LeaderboardTableElement::OnOrderingCompleted);
  frame->ReorderCompetitors(std::move(onComplete));
}

void LeaderboardTableElement::OnOrderingCompleted() {
  // Disconnects before raising, so a listener that starts another animation does not lose its new
  // connection.
  _orderingCompleted.Disconnect();
  ProgressUpdateCompleted.Raise();
}

void LeaderboardTableElement::Reset() {
  // Only the rows are restored; the saved league and position stay as they are.
  if (LeaderboardCompetitorsFrame* frame = _competitorsFrame.Get()) frame->ResetRows();
}

}  // namespace airport
