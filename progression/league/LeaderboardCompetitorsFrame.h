// The league table's clipped area: five rows around the player's, reordered by an animation.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "progression/league/LeaderboardCompetitorElement.h"

namespace engine {
class RectTransform;
}

namespace airport {

class LeaderboardDatabase;

/// The rows (top to bottom) are laid out around the player's row for a progress, then the
/// reordering counts the player's number down while the other rows scroll past it. The player's
/// row stays in place.
class LeaderboardCompetitorsFrame final : public engine::Component {
  ENGINE_COMPONENT(LeaderboardCompetitorsFrame, "LeaderboardCompetitorsFrame")

 public:
  LeaderboardCompetitorsFrame() = default;
  LeaderboardCompetitorsFrame(const LeaderboardCompetitorsFrame& other);

  static constexpr float CompetitorElementScaleAmount = 1.1f;
  static constexpr float CompetitorElementScaleTime = 0.5f;
  static constexpr float CompetitorElementHeight = 47.0f;
  static constexpr float GapBetweenCompetitorElements = 8.5f;
  static constexpr float BottomToTopTransferringGap = 138.75f;
  static constexpr float OneUnitMovementAmount = 55.5f;
  static constexpr std::int32_t CompetitorElementCountAboveTheFirstPosition = 1;

  /// The reordering's scale-back has ended.
  engine::Event<> OrderingCompleted;

  /// Stores the progress and the reorder time (s).
  void SetProgress(std::int32_t progress, float reorderingTime);
  /// Stores both and lays the rows out for `position`.
  void UpdateProgress(std::int32_t position, float movementTime, std::int32_t progress);
  /// Lays the rows out: the player's row at index 1 when the new position is at most 2, else 2;
  /// it is drawn last; every row's name, flag, position and frame.
  void SetCompetitors(std::int32_t position, std::int32_t progress);
  /// The animation; `onSequenceCompleted` when it has ended.
  void ReorderCompetitors(std::function<void()> onSequenceCompleted);
  /// Stops the animation and puts every row back where it was created.
  void ResetRows();

  /// progress × 277.5 / row count.
  [[nodiscard]] float MovementAmount() const;
  [[nodiscard]] LeaderboardCompetitorElement* PlayerElement() const { return _playerElement.Get(); }
  [[nodiscard]] std::int32_t PlayerArrayPosition() const { return _playerArrayPosition; }
  [[nodiscard]] std::int32_t PlayerNewPosition() const { return _playerNewPosition; }
  [[nodiscard]] float ReorderingTime() const { return _reorderingTime; }
  [[nodiscard]] bool IsReordering() const { return _sequence.IsActive(); }

  void VisitFields(engine::FieldVisitor& v) override;
  void OnDisable() override;

  engine::Handle<LeaderboardDatabase> _database;
  engine::Handle<engine::RectTransform> _selfRectTransform;
  std::vector<engine::Handle<LeaderboardCompetitorElement>> _competitorElements;

 private:
  /// Each layout listens to the rows it lays out.
  void ListenToRows();
  void OnSentToTop(LeaderboardCompetitorElement& row);
  void StartRowsMoving();
  [[nodiscard]] std::int32_t RowCount() const { return static_cast<std::int32_t>(_competitorElements.size()); }

  engine::Handle<LeaderboardCompetitorElement> _playerElement;
  float _reorderingTime = 0;
  std::int32_t _progressAmount = 0;
  std::int32_t _playerNewPosition = 0;
  std::int32_t _playerArrayPosition = 0;
  std::int32_t _playerOldPosition = 0;
  engine::Sequence _sequence;
  engine::Tween _count;
  std::vector<engine::ScopedConnection> _sentToTop;
};

}  // namespace airport
