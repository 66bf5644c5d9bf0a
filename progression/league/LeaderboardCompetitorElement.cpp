/*
 * Fills one row of the table and scrolls it. SetData writes the contents and StartMoving arms the
 * move that Update then carries out frame by frame. Each time the row wraps from the lower bound
 * to the upper one, SentToTop lets the listener give it new contents. ResetPosition relies on
 * Awake having recorded the starting anchor.
 */
#include "progression/league/LeaderboardCompetitorElement.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace airport {

// Copies only the serialized references and sprite names. Listeners, move state, Position and
// IsPlayer start at their defaults, and Awake records the copy's own starting anchor.
LeaderboardCompetitorElement::LeaderboardCompetitorElement(const LeaderboardCompetitorElement& other)
    : engine::Component(other),
      _playerNameText(other._playerNameText),
      _playerPositionText(other._playerPositionText),
      _background(other._background),
      _outerFrame(other._outerFrame),
      _countryFlag(other._countryFlag),
      _selfRectTransform(other._selfRectTransform),
      _outerFrameForFirstPosition(other._outerFrameForFirstPosition),
      _outerFrameForNonFirstPosition(other._outerFrameForNonFirstPosition) {}

void LeaderboardCompetitorElement::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_playerNameText", _playerNameText);
  engine::Field(v, "_playerPositionText", _playerPositionText);
  engine::Field(v, "_background", _background);
  engine::Field(v, "_outerFrame", _outerFrame);
  engine::Field(v, "_countryFlag", _countryFlag);
  engine::Field(v, "_selfRectTransform", _selfRectTransform);
  engine::Field(v, "_outerFrameForFirstPosition", _outerFrameForFirstPosition);
  engine::Field(v, "_outerFrameForNonFirstPosition", _outerFrameForNonFirstPosition);
}

void LeaderboardCompetitorElement::Awake() {
  // The rect must be resolved before the next line reads it, since AnchoredPosition returns a
  // default vector without one.
  if (_selfRectTransform.Get() == nullptr) _selfRectTransform = GetComponent<engine::RectTransform>();
  _initialAnchorPosition = AnchoredPosition();
}

engine::Vector2 LeaderboardCompetitorElement::AnchoredPosition() const {
  const engine::RectTransform* rect = _selfRectTransform.Get();
  return rect != nullptr ? rect->AnchoredPosition() : engine::Vector2{};
}

void LeaderboardCompetitorElement::SetAnchoredPosition(engine::Vector2 p) {
  if (engine::RectTransform* rect = _selfRectTransform.Get()) rect->SetAnchoredPosition(p);
}

void LeaderboardCompetitorElement::ResetPosition() {
  // Stopping first keeps the next Update from moving the row away from the restored anchor.
  _isMoving = false;
  _totalMoveTime = 0;
  SetAnchoredPosition(_initialAnchorPosition);
}

void LeaderboardCompetitorElement::SetData(const std::string& name, std::int32_t position, const std::string& flag) {
  if (engine::Text* t = _playerNameText.Get()) t->SetText(name);
  if (engine::Image* i = _countryFlag.Get()) i->SetSprite(flag);
  Position = position;
  SetPositionText(position);
}

void LeaderboardCompetitorElement::SetPositionText(std::int32_t position) {
  if (engine::Text* t = _playerPositionText.Get()) t->SetText("#" + std::to_string(position));
}

void LeaderboardCompetitorElement::SetOuterFrame(bool isFirstPosition) {
  engine::Image* frame = _outerFrame.Get();
  if (frame == nullptr) return;
  // IsPlayer decides this, so SetIsPlayer has to run before. Switching the object both ways also
  // hides the frame on a row that was the player's in an earlier layout.
  frame->GetGameObject().SetActive(IsPlayer);
  if (IsPlayer) frame->SetSprite(isFirstPosition ? _outerFrameForFirstPosition : _outerFrameForNonFirstPosition);
}

void LeaderboardCompetitorElement::SetElementMask(bool isOpen) { _masked = isOpen; }

void LeaderboardCompetitorElement::StartMoving(float amount, float duration, float lower, float upper) {
  _lowerBoundYAxisPosition = lower;
  _upperBoundYAxisPosition = upper;
  _targetedMoveTime = duration;
  _moveSpeed = duration > 0 ? amount / duration : 0;
  _totalMoveTime = 0;
  // The upper bound must lie above the lower one, because the wrap loop in Update adds their
  // difference and would never end if it were zero or negative.
  _isMoving = duration > 0 && upper > lower;
}

void LeaderboardCompetitorElement::Update() {
  if (!_isMoving) return;
  if (_totalMoveTime < _targetedMoveTime) {
    float step = GetWorld().Time().deltaTime;
    // Trimming the last step makes the distance travelled equal the requested amount whatever the
    // frame rate.
    if (_totalMoveTime + step > _targetedMoveTime) step = _targetedMoveTime - _totalMoveTime;
    _totalMoveTime += step;
    engine::Vector2 p = AnchoredPosition();
    p.x = 0;
    p.y -= step * _moveSpeed;
    SetAnchoredPosition(p);
    // At the upper bound less the overshoot (a long frame may pass the bottom more than once).
    while (p.y <= _lowerBoundYAxisPosition) {
      // With bounds of ±138.75, a row at -140 goes to 137.5, so the 1.25 overshoot is kept and the
      // spacing to the other rows holds.
      p.y += _upperBoundYAxisPosition - _lowerBoundYAxisPosition;
      SetAnchoredPosition(p);
      SentToTop.Raise(*this);
    }
    // Once the move time is used up, control falls through and the move ends in this same frame.
    if (_totalMoveTime < _targetedMoveTime) return;
  }
  _totalMoveTime = 0;
  _isMoving = false;
  SetElementMask(true);
}

}  // namespace airport
