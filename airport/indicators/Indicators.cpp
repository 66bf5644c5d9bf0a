/*
 * Runs two kinds of objective arrow on shared helpers: the vertical one is placed when its
 * objective is set, the horizontal one is moved beside its source on each Update. Both take their
 * first child as the arrow and record its local position as home. The indicator's own transform
 * carries the placement and the child carries the bobbing, so neither movement overwrites the
 * other. The horizontal arrow needs Initialize before SetObjective can make it bob, since only the
 * vertical one looks up its arrow on demand.
 */
#include "airport/indicators/HorizontalIndicatorBehaviour.h"
#include "airport/indicators/VerticalIndicatorBehaviour.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

namespace airport {
namespace {

constexpr float kBobDistance = 1.0f;
constexpr float kBobDuration = 0.5f;
constexpr float kRayStartHeight = 2.0f;
constexpr float kHoverHeight = 1.5f;
// Compared with a squared length, so an offset shorter than 0.00001 units counts as zero.
constexpr float kZeroOffset = 1e-10f;

engine::GameObject* FirstChild(engine::Component& c) {
  engine::Transform& t = c.GetTransform();
  return t.ChildCount() > 0 ? &t.GetChild(0).GetGameObject() : nullptr;
}

// The renderer is preferred because switching it leaves the arrow object active; the whole object
// is switched only when no renderer is set. With neither, nothing happens.
void SetShown(const engine::Handle<engine::Renderer>& renderer, const engine::Handle<engine::GameObject>& arrow,
              bool on) {
  if (engine::Renderer* r = renderer.Get())
    r->SetEnabled(on);
  else if (engine::GameObject* a = arrow.Get())
    a->SetActive(on);
}

/// Kills the arrow's tweens (not completing them) and puts it back; then bobs it along `axis`.
bool Bob(engine::GameObject* arrow, engine::Vector3 home, bool on, bool alongZ, engine::Ease ease) {
  // The result is the new bobbing state, which callers store in _bobbing; without an arrow it is
  // false even when bobbing was asked for.
  if (arrow == nullptr) return false;
  engine::Transform& t = arrow->GetTransform();
  // The old tween must end before the position is reset, or it would go on moving the arrow away
  // from home and compete with the new one.
  engine::TweenSystem::Of(arrow->GetWorld()).Kill(t, false);
  t.SetLocalPosition(home);
  if (!on) return false;
  // A home y of 0.5 gives a bob between 0.5 and 1.5: half a second out, half a second back,
  // repeated until killed.
  engine::Tween bob = alongZ ? engine::TweenLocalMoveZ(t, home.z + kBobDistance, kBobDuration)
                             : engine::TweenLocalMoveY(t, home.y + kBobDistance, kBobDuration);
  bob.SetEase(ease).SetLoops(-1, engine::LoopType::Yoyo);
  return true;
}

}  // namespace

// ---- vertical ----

void VerticalIndicatorBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_arrowRenderer", _arrowRenderer);
  engine::Field(v, "_ease", _ease);
}

void VerticalIndicatorBehaviour::Initialize() {
  engine::GameObject* arrow = FirstChild(*this);
  _arrowTransform = arrow;
  // Must be read while the arrow is at rest: Bob treats it as home, so a value taken in mid-bob
  // would shift the later bobs.
  if (arrow != nullptr) _initialArrowLocalPosition = arrow->GetTransform().LocalPosition();
}

void VerticalIndicatorBehaviour::ShowArrow(bool on) {
  _arrowShown = on;
  SetShown(_arrowRenderer, _arrowTransform, on);
}

void VerticalIndicatorBehaviour::SetObjective(engine::Transform* objectiveTransform, engine::Vector3 offset,
                                              bool animationStatus) {
  // Allows a call without Initialize, and looks for the first child again if the earlier arrow is
  // gone.
  if (_arrowTransform.Get() == nullptr) Initialize();
  _objectiveTransform = objectiveTransform != nullptr ? &objectiveTransform->GetGameObject() : nullptr;
  ShowArrow(objectiveTransform != nullptr);
  if (objectiveTransform != nullptr) {
    const engine::Vector3 target = objectiveTransform->Position();
    if (offset.SqrMagnitude() < kZeroOffset) {
      GetTransform().SetPosition(target);
      // Starting above the target lets the ray find ground that is level with it or slightly
      // higher, which a ray from the point itself could miss.
      const auto hit = engine::PhysicsSystem::Of(GetWorld())
                           .Raycast(target + engine::Vector3{0, kRayStartHeight, 0}, engine::Vector3{0, -1, 0});
      if (hit) {
        engine::Vector3 p = GetTransform().Position();
        p.y += hit->point.y + kHoverHeight;
        GetTransform().SetPosition(p);
      }
    } else {
      GetTransform().SetPosition(target + offset);
    }
  }
  ToggleAnimation(animationStatus && objectiveTransform != nullptr);
}

void VerticalIndicatorBehaviour::ToggleAnimation(bool toggle) {
  _bobbing = Bob(_arrowTransform.Get(), _initialArrowLocalPosition, toggle, false, _ease);
}

void VerticalIndicatorBehaviour::OnDisable() {
  // The arrow stays wherever the tween left it until the next Bob call puts it home. Enabling the
  // indicator again does not restart the bobbing.
  if (engine::GameObject* arrow = _arrowTransform.Get())
    engine::TweenSystem::Of(GetWorld()).Kill(arrow->GetTransform(), false);
  _bobbing = false;
}

// ---- horizontal ----

void HorizontalIndicatorBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_arrowRenderer", _arrowRenderer);
  engine::Field(v, "_visibilityArea", _visibilityArea);
  engine::Field(v, "_positionMargin", _positionMargin);
  engine::Field(v, "_ease", _ease);
}

void HorizontalIndicatorBehaviour::TakeArrow() {
  engine::GameObject* arrow = FirstChild(*this);
  _arrowTransform = arrow;
  if (arrow != nullptr) _initialArrowLocalPosition = arrow->GetTransform().LocalPosition();
  _initialized = true;
}

void HorizontalIndicatorBehaviour::Initialize(engine::Transform* sourceTransform) {
  _sourceTrans = sourceTransform != nullptr ? &sourceTransform->GetGameObject() : nullptr;
  TakeArrow();
}

void HorizontalIndicatorBehaviour::Initialize(engine::Transform* sourceTransform, float visibilityDistance,
                                              engine::Vector3 positionMargin) {
  _sourceTrans = sourceTransform != nullptr ? &sourceTransform->GetGameObject() : nullptr;
  _visibilityDistance = visibilityDistance;
  _positionMargin = positionMargin;
  TakeArrow();
}

void HorizontalIndicatorBehaviour::ShowArrow(bool on) {
  _arrowShown = on;
  SetShown(_arrowRenderer, _arrowTransform, on);
}

void HorizontalIndicatorBehaviour::SetObjective(engine::Transform* objectiveTransform, bool animationStatus) {
  _objectiveTransform = objectiveTransform != nullptr ? &objectiveTransform->GetGameObject() : nullptr;
  // Only hiding is done here; with an objective set, Update decides from the distance whether the
  // arrow shows.
  if (objectiveTransform == nullptr) ShowArrow(false);
  ToggleAnimation(animationStatus && objectiveTransform != nullptr);
}

void HorizontalIndicatorBehaviour::ToggleAnimation(bool toggle) {
  _bobbing = Bob(_arrowTransform.Get(), _initialArrowLocalPosition, toggle, true, _ease);
}

void HorizontalIndicatorBehaviour::Update() {
  if (!_initialized) return;
  engine::GameObject* objective = _objectiveTransform.Get();
  engine::GameObject* source = _sourceTrans.Get();
  // When either end is missing, the arrow keeps its last place and visibility.
  if (objective == nullptr || source == nullptr) return;
  _sourcePos = source->GetTransform().Position();
  _objectivePos = objective->GetTransform().Position();
  // The second component of the area applies to z, and height is ignored. With a half-size of 2.5
  // and an objective at x = 10, the arrow hides for x from 7.5 to 12.5 if z is in range too.
  const bool inside =
      _sourcePos.x >= _objectivePos.x - _visibilityArea.x && _sourcePos.x <= _objectivePos.x + _visibilityArea.x &&
      _sourcePos.z >= _objectivePos.z - _visibilityArea.y && _sourcePos.z <= _objectivePos.z + _visibilityArea.y;
  // Inside and shown should be opposites, so equal values mean the state has to flip; otherwise
  // the renderer is left alone.
  if (inside == _arrowShown) ShowArrow(!inside);
  // The margin is in world axes, so it does not turn with the source. The move comes before LookAt
  // because the facing direction depends on the new position.
  GetTransform().SetPosition(_sourcePos + _positionMargin);
  GetTransform().LookAt(_objectivePos, engine::Vector3::Up());
}

void HorizontalIndicatorBehaviour::OnDisable() {
  if (engine::GameObject* arrow = _arrowTransform.Get())
    engine::TweenSystem::Of(GetWorld()).Kill(arrow->GetTransform(), false);
  _bobbing = false;
}

}  // namespace airport
