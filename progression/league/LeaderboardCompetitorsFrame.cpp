/*
 * Lays out the rows around the player's and animates a climb in which the player's row stays put
 * while the others scroll down and wrap to the top. SetProgress stores the places gained and the
 * time, SetCompetitors fills the rows, and ReorderCompetitors runs scale-up, count with scroll,
 * then scale-back. Wrapped rows come back through OnSentToTop for a new name, flag and number.
 * SetCompetitors does not store its progress, so SetProgress must be given the same value before
 * the animation starts.
 */
#include "progression/league/LeaderboardCompetitorsFrame.h"

#include <cmath>
#include <utility>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "progression/league/LeaderboardCompetitorElement.h"
#include "progression/league/LeaderboardDatabase.h"

namespace airport {

// The player's row, the tweens and the connections are not copied, so a copy needs its own
// SetCompetitors call before it can animate.
LeaderboardCompetitorsFrame::LeaderboardCompetitorsFrame(const LeaderboardCompetitorsFrame& other)
    : engine::Component(other),
      _database(other._database),
      _selfRectTransform(other._selfRectTransform),
      _competitorElements(other._competitorElements) {}

void LeaderboardCompetitorsFrame::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_database", _database);
  engine::Field(v, "_selfRectTransform", _selfRectTransform);
  engine::Field(v, "_competitorElements", _competitorElements);
}

void LeaderboardCompetitorsFrame::ListenToRows() {
  // Dropping the old connections first keeps a repeated layout from subscribing twice to the same
  // row, which would renumber it twice per wrap.
  _sentToTop.clear();
  for (const auto& handle : _competitorElements)
    if (LeaderboardCompetitorElement* row = handle.Get())
      _sentToTop.push_back(row->SentToTop.Add(*this, &LeaderboardCompetitorsFrame::OnSentToTop));
}

void LeaderboardCompetitorsFrame::OnDisable() { _sentToTop.clear(); }

float LeaderboardCompetitorsFrame::MovementAmount() const {
  const std::int32_t n = RowCount();
  // A full cycle is 277.5 units, twice the gap, shared by the rows. With five rows one place is
  // 55.5 units, so a progress of 7 scrolls 388.5.
  return n > 0 ? static_cast<float>(_progressAmount) * 2.0f * BottomToTopTransferringGap / static_cast<float>(n) : 0;
}

void LeaderboardCompetitorsFrame::SetProgress(std::int32_t progress, float reorderingTime) {
  _progressAmount = progress;
  _reorderingTime = reorderingTime;
}

void LeaderboardCompetitorsFrame::UpdateProgress(std::int32_t position, float movementTime, std::int32_t progress) {
  SetProgress(progress, movementTime);
  SetCompetitors(position, progress);
}

void LeaderboardCompetitorsFrame::SetCompetitors(std::int32_t position, std::int32_t progress) {
  _playerOldPosition = position;
  _playerNewPosition = position - progress;
  // Near the top fewer rows fit above the player: going from 10 to 2 uses index 1, leaving one row
  // above for position 1.
  _playerArrayPosition = _playerNewPosition <= 2 ? 1 : 2;
  // A short list puts the player in its last row. An empty one gives -1, which the loop below
  // never uses.
  if (_playerArrayPosition >= RowCount()) _playerArrayPosition = RowCount() - 1;
  ListenToRows();
  const LeaderboardDatabase* database = _database.Get();
  for (std::int32_t i = 0; i < RowCount(); ++i) {
    LeaderboardCompetitorElement* row = _competitorElements[static_cast<std::size_t>(i)].Get();
    if (row == nullptr) continue;
    const bool isPlayer = i == _playerArrayPosition;
    if (isPlayer) {
      _playerElement = row;
      // Being the last sibling draws the enlarged row over its neighbours.
      row->GetTransform().SetAsLastSibling();
    }
    row->SetElementMask(!isPlayer);
    row->SetIsPlayer(isPlayer);
    // The sprite follows the position the player will reach, not the one shown at the start.
    // SetIsPlayer comes first because SetOuterFrame reads it.
    row->SetOuterFrame(_playerNewPosition == 1);
    const std::string name = database != nullptr ? database->GetName(isPlayer) : std::string(isPlayer ? "YOU" : "");
    const std::string flag = database != nullptr ? database->GetFlag(isPlayer) : std::string();
    // Numbers follow the offset from the player's row: for position 50 at index 2, five rows read
    // 48 to 52.
    row->SetData(name, position + (i - _playerArrayPosition), flag);
  }
}

void LeaderboardCompetitorsFrame::OnSentToTop(LeaderboardCompetitorElement& row) {
  const LeaderboardDatabase* database = _database.Get();
  const std::string name = database != nullptr ? database->GetName(row.IsPlayer) : std::string();
  const std::string flag = database != nullptr ? database->GetFlag(row.IsPlayer) : std::string();
  // A wrapped row moves ahead of all the others, so with five rows numbered 48 to 52, row 52
  // returns as 47.
  row.SetData(name, row.Position - RowCount(), flag);
}

void LeaderboardCompetitorsFrame::StartRowsMoving() {
  const std::int32_t n = RowCount();
  const std::int32_t k = _playerArrayPosition;
  for (std::int32_t p = 0; p < n; ++p) {
    LeaderboardCompetitorElement* row = _competitorElements[static_cast<std::size_t>(p)].Get();
    if (row == nullptr || p == k) continue;
    std::int32_t d = k - p;
    // Counts how many places the row scrolls before it reaches the player's slot. Rows below the
    // player must wrap first, so with five rows and the player at index 2, index 3 gives 4.
    if (d < 0) d += n;
    // A row that reaches the player's slot must skip it, moving one unit further and falling one
    // place behind. For a progress of 1 with five rows and the player at index 2, only index 1
    // qualifies: it moves 111 units to index 3 and its Position goes from 49 to 50, while the
    // others move 55.5.
    const std::int32_t a = (_progressAmount % n) >= d ? 1 : 0;
    row->Position += a;
    const float amount = static_cast<float>(a) * OneUnitMovementAmount + MovementAmount();
    row->StartMoving(amount, _reorderingTime, -BottomToTopTransferringGap, BottomToTopTransferringGap);
  }
}

void LeaderboardCompetitorsFrame::ReorderCompetitors(std::function<void()> onSequenceCompleted) {
  LeaderboardCompetitorElement* player = _playerElement.Get();
  engine::TweenSystem& tweens = engine::TweenSystem::Of(GetWorld());
  // Earlier tweens are stopped first so that two animations never drive the same rows. The count
  // is a separate tween and needs its own Kill.
  _sequence.Kill();
  _count.Kill();
  // With nothing to animate the callback still runs, so the caller is not left waiting, but
  // OrderingCompleted is not raised.
  if (player == nullptr || RowCount() == 0) {
    if (onSequenceCompleted) onSequenceCompleted();
    return;
  }
  engine::Transform& playerTransform = player->GetTransform();
  // The callbacks run in later frames, so they hold handles and check them again instead of
  // keeping raw pointers.
  engine::Handle<LeaderboardCompetitorsFrame> self(this);
  engine::Handle<LeaderboardCompetitorElement> playerHandle(player);
  _sequence = tweens.NewSequence();
  _sequence.Append(engine::TweenScale(playerTransform, CompetitorElementScaleAmount, CompetitorElementScaleTime)
                       .SetEase(engine::Ease::Linear)
                       .OnComplete([self, playerHandle] {
                         LeaderboardCompetitorsFrame* frame = self.Get();
                         LeaderboardCompetitorElement* row = playerHandle.Get();
                         if (frame == nullptr || row == nullptr) return;
                         const auto from = static_cast<float>(frame->_playerOldPosition);
                         // The getter and setter share this value, which must outlive the callback
                         // that creates it.
                         auto shown = std::make_shared<float>(from);
                         frame->_count = engine::TweenSystem::Of(frame->GetWorld())
                                             .To<float>(
                                                 *row, [shown] { return *shown; },
                                                 [shown, playerHandle](float value) {
                                                   *shown = value;
                                                   if (LeaderboardCompetitorElement* r = playerHandle.Get())
                                                     r->SetPositionText(static_cast<std::int32_t>(std::lround(value)));
                                                 },
                                                 static_cast<float>(frame->_playerNewPosition), frame->_reorderingTime)
                                             .SetEase(engine::Ease::Linear)
                                             .OnComplete([playerHandle, to = frame->_playerNewPosition] {
                                               if (LeaderboardCompetitorElement* r = playerHandle.Get()) {
                                                 // Counting only rewrites the text, so Position takes
                                                 // its new value here, once the count has ended.
                                                 r->Position = to;
                                                 r->SetPositionText(to);
                                               }
                                             });
                         frame->StartRowsMoving();
                       }));
  // The count and the scroll run outside the sequence, so this interval holds back the scale-back
  // for as long as they last. Calling SetProgress during the scale-up would change their time but
  // not this wait.
  _sequence.AppendInterval(_reorderingTime);
  _sequence.Append(engine::TweenScale(playerTransform, 1.0f, CompetitorElementScaleTime)
                       .SetEase(engine::Ease::Linear)
                       .OnComplete([self, playerHandle] {
                         if (LeaderboardCompetitorsFrame* frame = self.Get()) frame->OrderingCompleted.Raise();
                         if (LeaderboardCompetitorElement* row = playerHandle.Get()) row->SetElementMask(true);
                       }));
  _sequence.OnComplete(std::move(onSequenceCompleted));
}

void LeaderboardCompetitorsFrame::ResetRows() {
  // Tweens are killed before the rows are restored, or they could write over the reset. A kill
  // midway can leave the player's row enlarged, hence the scale of 1 below.
  _sequence.Kill();
  _count.Kill();
  for (const auto& handle : _competitorElements)
    if (LeaderboardCompetitorElement* row = handle.Get()) {
      row->ResetPosition();
      row->GetTransform().SetLocalScale(engine::Vector3{1, 1, 1});
    }
}

}  // namespace airport
