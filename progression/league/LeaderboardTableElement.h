// The simulated league table of the level-end panel: the player climbs a list of leagues, gaining a
// random number of places at each update; reaching position 1 moves them to the next league.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "progression/league/LeagueData.h"

namespace engine {
class Text;
}

namespace airport {

class LeaderboardCompetitorsFrame;
class LeaderboardLeagueIndicatorElement;

/// Only the league index and the position are saved (`PlayerData.LeaderboardLeagueIndex` and
/// `LeaderboardPosition`), always together: a move to the next league saves its starting position
/// with its index, so a panel closed before its animation skips no league. The draws come from
/// the world's random stream. Called by the level-end panel: Initialize when it is set up,
/// UpdateLeaderboard when it opens, PlayUpdateAnimation to animate, Reset when it closes.
class LeaderboardTableElement final : public engine::Component {
  ENGINE_COMPONENT(LeaderboardTableElement, "LeaderboardTableElement")

 public:
  LeaderboardTableElement() = default;
  LeaderboardTableElement(const LeaderboardTableElement& other);

  static constexpr float PlayerElementMoveMinTime = 0.5f;
  static constexpr float PlayerElementMoveMaxTime = 2.0f;

  /// The animation's rows have settled (the player's row scaled back).
  engine::Event<> ProgressUpdateCompleted;

  /// Without a saved league index: league 0 at its starting position.
  void Initialize();
  /// Loads the saved state, moves to the next league from position 1 (unless completed), sets the
  /// cups and the caption, draws the progress (capped so the position stays at least 1) and lays
  /// out the rows. A table without leagues logs once and shows nothing.
  void UpdateLeaderboard();
  /// Completed: `onComplete` at once. Else the new position is saved and the rows animate;
  /// `onComplete` when the animation has ended.
  void PlayUpdateAnimation(std::function<void()> onComplete);
  /// The saved league is the last one and the position is 1.
  [[nodiscard]] bool IsLeaderboardCompleted() const;
  /// League index + 1 and that league's starting position, saved together.
  void SetNextLeague();
  /// The cups: passed below the current league, current at it (its name on the caption), locked above.
  void SetLeague();
  /// The caption: name + " LEAGUE".
  void SetLeagueName(const std::string& name);
  /// Every row back where it was created.
  void Reset();
  /// The reorder time of the last drawn progress (see ReorderTimeOf).
  [[nodiscard]] float GetMovementTime() const { return ReorderTimeOf(_progressAmount); }
  /// 0.5 s for a progress below 2, else (min(progress, 20) − 1) × 1.5 / 19 + 0.5 s.
  [[nodiscard]] static float ReorderTimeOf(std::int32_t progress);

  [[nodiscard]] const std::vector<LeagueData>& LeagueDataList() const { return _leagueData; }
  [[nodiscard]] std::int32_t Progress() const { return _progressAmount; }
  [[nodiscard]] std::int32_t PlayerCurrentPosition() const { return _playerCurrentPosition; }
  [[nodiscard]] std::int32_t CurrentLeagueIndex() const { return _currentLeagueDataIndex; }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<LeaderboardCompetitorsFrame> _competitorsFrame;
  std::vector<engine::Handle<LeaderboardLeagueIndicatorElement>> _leagueIndicatorElements;
  engine::Handle<engine::Text> _leagueIndicatorText;
  std::vector<LeagueData> _leagueData;

 private:
  void LoadSaved();
  void Save() const;
  void OnOrderingCompleted();

  std::int32_t _playerCurrentPosition = 1;
  std::int32_t _progressAmount = 0;
  std::int32_t _currentLeagueDataIndex = -1;
  LeagueData _currentLeagueData;
  engine::ScopedConnection _orderingCompleted;
};

}  // namespace airport
