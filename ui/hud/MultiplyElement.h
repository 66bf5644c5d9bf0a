// The reward multiplier gauge: an arrow slides back and forth over five bonus areas, and the area
// under it gives the multiplier a reward offer applies when the player acts.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "foundation/log/QorLog.h"
#include "foundation/numbers/ScientificFloat.h"
#include "ui/hud/BonusArea.h"

namespace airport {

/// (multipler) What the gauge reports when it closes.
using MultiplerDelegate = std::function<void(float multipler)>;

/// A scene component; its references are set in the level content. Open defines the five areas
/// (x1.1, x1.3, x1.5, x1.3, x1.1 from left to right) and starts the arrow: from the start marker's
/// local position to the end marker's in 0.8 s of game time with `_easeType`, back and forth
/// without end. The area under the arrow is chosen by the borders `_adventureMultiplyerBorders`
/// (left to right): the n-th border (counted from 1) that is the last one, in array order, left of
/// the arrow gives area n, none gives area 0, and a number past the last area gives the last.
///
///   gauge.Open(points, [](float multiplier) { ... });   // the arrow moves
///   gauge.Stop();                                        // held where it is (a video plays)
///   float m = gauge.SetMultiplierValue();                // the multiplier under the arrow
///   gauge.ArrowMovement();                               // moving again from the start marker
///   gauge.Close(true, m);                                // hidden; the callback hears m
///
/// Enabling the element opens it again with the last points and no callback, so a re-enabled
/// gauge starts from the start marker. Main thread only.
class MultiplyElement final : public engine::Component {
  ENGINE_COMPONENT(MultiplyElement, "MultiplyElement")

 public:
  static constexpr float kArrowSeconds = 0.8f;

  MultiplyElement() = default;
  MultiplyElement(const MultiplyElement& other);

  /// Keeps `points` and `onComplete` (may be empty), defines the areas, starts the arrow, hides
  /// the input blocker and shows the element, the arrow and the background.
  void Open(ScientificFloat points, MultiplerDelegate onComplete = {});
  /// The arrow to the start marker, then moving to the end marker and back without end.
  void ArrowMovement();
  /// Holds the arrow where it is.
  void Stop();
  /// The multiplier of the area under the arrow (that of the first area when no area is defined
  /// or no arrow is set: 1).
  [[nodiscard]] float SetMultiplierValue() const;
  /// Hides the arrow and the background, then calls the Open callback, if any, with `multiplier`.
  void Close(bool result, float multiplier = 1.0f);
  /// Close(false, 1.0).
  void NoThanks();
  /// Asks the interstitial pacing for an interstitial (a button of the content may call it).
  void showInstersAd();

  /// The areas defined by the last Open, left to right.
  [[nodiscard]] const std::vector<BonusArea>& BonusAreas() const { return bonusAreas; }
  /// The index into BonusAreas of the area under the arrow (0 without areas).
  [[nodiscard]] int AreaIndexUnderArrow() const;
  /// The arrow's tween runs.
  [[nodiscard]] bool IsMoving() const { return _arrowTween.IsActive(); }
  [[nodiscard]] const ScientificFloat& Points() const { return _points; }

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _inputBlocker;
  engine::Handle<engine::GameObject> _background;
  /// The arrow.
  engine::Handle<engine::RectTransform> _gauge;
  engine::Handle<engine::RectTransform> _gaugeStartPos;
  engine::Handle<engine::RectTransform> _gaugeEndPos;
  engine::Ease _easeType = engine::Ease::InCubic;
  std::vector<engine::Handle<engine::RectTransform>> _adventureMultiplyerBorders;
  std::vector<BonusArea> bonusAreas;

 private:
  void DefineBonusAreas();
  void ShowArrow(bool visible);

  MultiplerDelegate _multiplied;
  ScientificFloat _points;
  engine::Tween _arrowTween;
  bool _opening = false;
  QorLog Log{"MultiplyElement", DebugLevels::Debug};
};

}  // namespace airport
