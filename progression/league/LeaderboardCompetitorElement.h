// One row of the league table: a name, a position and a flag, moving down through the table's
// clipped area and sent back to its top when it passes the bottom.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace airport {

/// While moving, each frame moves the row down by frame time (game time) times its speed, the last
/// frame only by what is left of the move time; a row at or below the lower bound is put at the
/// upper bound less the overshoot and raises SentToTop. At the end of the move time it stops and
/// is clipped again.
class LeaderboardCompetitorElement final : public engine::Component {
  ENGINE_COMPONENT(LeaderboardCompetitorElement, "LeaderboardCompetitorElement")

 public:
  LeaderboardCompetitorElement() = default;
  LeaderboardCompetitorElement(const LeaderboardCompetitorElement& other);

  /// The row that passed the bottom.
  engine::Event<LeaderboardCompetitorElement&> SentToTop;

  /// The name, the flag, `Position` and the text "#" + position.
  void SetData(const std::string& name, std::int32_t position, const std::string& flag);
  /// Rewrites only the position text ("#" + position).
  void SetPositionText(std::int32_t position);
  /// Hides the frame on competitors' rows; the player's shows the first-position or the other one.
  void SetOuterFrame(bool isFirstPosition);
  /// Whether the frame and the background are clipped by the table's mask.
  void SetElementMask(bool isOpen);
  void SetIsPlayer(bool isPlayer) { IsPlayer = isPlayer; }
  /// Moves down by `amount` units in `duration` s between `lower` and `upper` (y).
  void StartMoving(float amount, float duration, float lower, float upper);
  /// Back at the anchored position it had when it was created.
  void ResetPosition();

  [[nodiscard]] bool IsMoving() const { return _isMoving; }
  [[nodiscard]] bool IsMasked() const { return _masked; }
  [[nodiscard]] engine::Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(engine::Vector2 p);

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  engine::Handle<engine::Text> _playerNameText;
  engine::Handle<engine::Text> _playerPositionText;
  engine::Handle<engine::Image> _background;
  engine::Handle<engine::Image> _outerFrame;
  engine::Handle<engine::Image> _countryFlag;
  engine::Handle<engine::RectTransform> _selfRectTransform;
  std::string _outerFrameForFirstPosition;
  std::string _outerFrameForNonFirstPosition;

  std::int32_t Position = 0;
  bool IsPlayer = false;

 private:
  engine::Vector2 _initialAnchorPosition;
  bool _isMoving = false;
  bool _masked = true;
  float _lowerBoundYAxisPosition = 0;
  float _upperBoundYAxisPosition = 0;
  float _moveSpeed = 0;
  float _targetedMoveTime = 0;
  float _totalMoveTime = 0;
};

}  // namespace airport
