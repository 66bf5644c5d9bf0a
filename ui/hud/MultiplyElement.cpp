/*
 * Runs a gauge whose arrow swings between two markers, the bonus area under it giving a
 * multiplier. Open stores the points and the callback, loads the areas and starts the swing; Stop
 * freezes the arrow so that its area can be read. Close does not read the arrow: it hides the
 * gauge and hands the multiplier it was given to the callback. The arrow's tween is shared by
 * these steps and is killed before each new swing and on stop, close and disable.
 */
#include "ui/hud/MultiplyElement.h"

#include <array>
#include <utility>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "progression/pacing/InterstitialManager.h"

namespace airport {

namespace {

/// Left to right: start, end, type, multiplier.
constexpr std::array<BonusArea, 5> kBonusAreas{{
    {-190, -120, BonusType::PointsBonus, 1.1f},
    {-120, -50, BonusType::PointsBonus, 1.3f},
    {-50, 20, BonusType::PointsBonus, 1.5f},
    {20, 90, BonusType::PointsBonus, 1.3f},
    {90, 160, BonusType::BallReward, 1.1f},
}};

void Show(const engine::Handle<engine::GameObject>& go, bool visible) {
  if (engine::GameObject* o = go.Get()) o->SetActive(visible);
}

}  // namespace

// Copies the references and settings but not the running state: the tween, the callback and the
// opening flag keep their defaults, so a copy neither steers the original's arrow nor reports to
// its caller.
MultiplyElement::MultiplyElement(const MultiplyElement& other)
    : Component(other),
      _inputBlocker(other._inputBlocker),
      _background(other._background),
      _gauge(other._gauge),
      _gaugeStartPos(other._gaugeStartPos),
      _gaugeEndPos(other._gaugeEndPos),
      _easeType(other._easeType),
      _adventureMultiplyerBorders(other._adventureMultiplyerBorders),
      bonusAreas(other.bonusAreas),
      _points(other._points) {}

void MultiplyElement::OnEnable() {
  // Open shows the element's object itself; the enabling that causes is not a second opening.
  if (_opening) return;
  // Enabling from outside is a full opening with the stored points, so the arrow starts over from
  // its first marker.
  Open(_points);
}

void MultiplyElement::OnDisable() { _arrowTween.Kill(); }

void MultiplyElement::Open(ScientificFloat points, MultiplerDelegate onComplete) {
  // The flag must cover just the SetActive call; left set, it would make OnEnable ignore later
  // enablings.
  _opening = true;
  GetGameObject().SetActive(true);
  _opening = false;
  _points = std::move(points);
  _multiplied = std::move(onComplete);
  DefineBonusAreas();
  // Places the arrow at its start before ShowArrow reveals it, so it does not appear at its old
  // position.
  ArrowMovement();
  Show(_inputBlocker, false);
  ShowArrow(true);
  Show(_background, true);
}

// Replaces the contents, so repeated openings keep five areas instead of adding five more.
void MultiplyElement::DefineBonusAreas() { bonusAreas.assign(kBonusAreas.begin(), kBonusAreas.end()); }

void MultiplyElement::ShowArrow(bool visible) {
  if (engine::RectTransform* arrow = _gauge.Get()) arrow->GetGameObject().SetActive(visible);
}

void MultiplyElement::ArrowMovement() {
  _arrowTween.Kill();
  engine::RectTransform* arrow = _gauge.Get();
  const engine::RectTransform* from = _gaugeStartPos.Get();
  const engine::RectTransform* to = _gaugeEndPos.Get();
  // The old tween is already killed here, so a missing reference leaves the arrow at rest.
  if (arrow == nullptr || from == nullptr || to == nullptr) {
    Log.Warning("The gauge's arrow or one of its markers is not set: the arrow stands still.");
    return;
  }
  engine::Transform& t = arrow->GetTransform();
  // The tween starts from the arrow's current position, so the arrow must stand on the first
  // marker to swing the full width.
  t.SetLocalPosition(from->GetTransform().LocalPosition());
  // With -1 loops the swing never finishes by itself and ends only when it is killed.
  _arrowTween = engine::TweenLocalMove(t, to->GetTransform().LocalPosition(), kArrowSeconds)
                    .SetEase(_easeType)
                    .SetLoops(-1, engine::LoopType::Yoyo);
}

void MultiplyElement::Stop() { _arrowTween.Kill(); }

// The ranges come from the border markers, not from the start and end numbers in the table.
int MultiplyElement::AreaIndexUnderArrow() const {
  const engine::RectTransform* arrow = _gauge.Get();
  if (bonusAreas.empty() || arrow == nullptr) return 0;
  const float x = arrow->GetTransform().LocalPosition().x;
  int index = 0;
  // The index is one past the last border left of the arrow, so the borders must be listed from
  // left to right. With borders at -120, -50, 20 and 90 and the arrow at 30, it goes 1, 2, 3 and
  // stays 3, which is the second 1.3 area. An arrow exactly on a border belongs to the area on its
  // left.
  for (std::size_t i = 0; i < _adventureMultiplyerBorders.size(); ++i) {
    const engine::RectTransform* border = _adventureMultiplyerBorders[i].Get();
    if (border != nullptr && border->GetTransform().LocalPosition().x < x) index = static_cast<int>(i) + 1;
  }
  // Guards against more borders than areas: with five areas, an index of 6 becomes 4.
  const int last = static_cast<int>(bonusAreas.size()) - 1;
  return index > last ? last : index;
}

float MultiplyElement::SetMultiplierValue() const {
  // Before the areas are loaded, the first table row answers with 1.1.
  if (bonusAreas.empty()) return kBonusAreas[0].RewardAmount;
  return bonusAreas[static_cast<std::size_t>(AreaIndexUnderArrow())].RewardAmount;
}

void MultiplyElement::Close(bool result, float multiplier) {
  (void)result;
  _arrowTween.Kill();
  ShowArrow(false);
  Show(_background, false);
  // Called last, so the callback finds the arrow stopped and the gauge hidden.
  if (_multiplied) _multiplied(multiplier);
}

// Declining still runs the callback, with a factor of 1, so the caller gets an answer either way.
void MultiplyElement::NoThanks() { Close(false, 1.0f); }

void MultiplyElement::showInstersAd() {
  if (InterstitialManager* pacing = InterstitialManager::Instance()) pacing->StartInterstitial();
}

void MultiplyElement::VisitFields(engine::FieldVisitor& v) {
  Component::VisitFields(v);
  engine::Field(v, "_inputBlocker", _inputBlocker);
  engine::Field(v, "_background", _background);
  engine::Field(v, "_gauge", _gauge);
  engine::Field(v, "_gaugeStartPos", _gaugeStartPos);
  engine::Field(v, "_gaugeEndPos", _gaugeEndPos);
  engine::Field(v, "_easeType", _easeType);
  engine::Field(v, "_adventureMultiplyerBorders", _adventureMultiplyerBorders);
  engine::Field(v, "_points", _points);
}

}  // namespace airport
