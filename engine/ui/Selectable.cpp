/*
 * Implements the pointer-driven controls on a shared base that records whether the pointer is down
 * or inside and works out state and tint when asked. Button and Toggle act on a left click, while
 * Slider turns the position of a press or drag into a value and stretches its fill to match.
 * Toggle and Slider store the new value before raising their event, so listeners that read the
 * control see the value they are told.
 */
#include "engine/ui/Selectable.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {

// ---- Selectable ----------------------------------------------------------------------------

Selectable::Selectable(const Selectable& other)
    : Component(other),
      interactable_(other.interactable_),
      colors_(other.colors_),
      targetGraphic_(other.targetGraphic_) {}

// The canvas groups are asked on each call, so a change there takes effect without notifying the
// control.
bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(GetGameObject()); }

Graphic* Selectable::TargetGraphic() const {
  // An unset or destroyed target falls back to a graphic on the same object.
  if (Graphic* g = targetGraphic_.Get()) return g;
  return GetGameObject().GetComponent<Graphic>();
}

SelectionState Selectable::CurrentSelectionState() const {
  // The order sets the priority: disabled hides a press, and a press hides hovering. A pointer
  // that slides off while held therefore still shows Pressed.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Color Selectable::CurrentTint() const {
  Color c;
  switch (CurrentSelectionState()) {
    case SelectionState::Normal: c = colors_.normalColor; break;
    case SelectionState::Highlighted: c = colors_.highlightedColor; break;
    case SelectionState::Pressed: c = colors_.pressedColor; break;
    case SelectionState::Disabled: c = colors_.disabledColor; break;
  }
  const float m = colors_.colorMultiplier;
  // The multiplier scales alpha as well: alpha 0.5 with multiplier 2 gives 1.
  return Color{c.r * m, c.g * m, c.b * m, c.a * m};
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button == PointerButton::Left && IsInteractable()) pointerDown_ = true;
}
void Selectable::OnPointerUp(PointerEventData& e) {
  // Interactability is not checked here; a control switched off during a press would otherwise
  // stay pressed once switched on again.
  if (e.button == PointerButton::Left) pointerDown_ = false;
}
void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

void Selectable::OnDisable() {
  // The up and exit events may not arrive while disabled, and stale flags would show a press or
  // hover on return.
  pointerDown_ = false;
  pointerInside_ = false;
}

void Selectable::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  Field(v, "_interactable", interactable_);
  Field(v, "_colors", colors_);
  Field(v, "_targetGraphic", targetGraphic_);
}

// ---- Button ---------------------------------------------------------------------------------

bool Button::Click() {
  // The check sits here rather than in the pointer handler, so calls from code obey it too; the
  // result tells whether OnClick was raised.
  if (!IsActive() || !IsInteractable()) return false;
  OnClick.Raise();
  return true;
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button == PointerButton::Left) Click();
}

// ---- Toggle ---------------------------------------------------------------------------------

void Toggle::SetIsOn(bool on) {
  // Setting the current value is silent, which also stops a listener that sets the same value
  // again from recursing.
  if (on == isOn_) return;
  isOn_ = on;
  OnValueChanged.Raise(on);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  Field(v, "_isOn", isOn_);
  Field(v, "_graphic", graphic_);
}

// ---- Slider ---------------------------------------------------------------------------------

void Slider::SetRange(float min, float max) {
  minValue_ = min;
  // A reversed range collapses onto its lower bound: SetRange(5, 2) becomes 5 to 5.
  maxValue_ = max < min ? min : max;
  // Passes the old value through the new limits and notifies only if that moved it.
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
}

float Slider::Clamp(float v) const {
  v = v < minValue_ ? minValue_ : (v > maxValue_ ? maxValue_ : v);
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  const float c = Clamp(v);
  // Compares after clamping, so dragging on past an end raises no further events.
  const bool changed = c != value_;
  value_ = c;
  // Needed even for an unchanged value, since the range may have changed: 5 sits at 0.5 in 0 to 10
  // but at 0.25 in 0 to 20.
  UpdateVisuals();
  if (changed && notify) OnValueChanged.Raise(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::NormalizedValue() const {
  // An empty range would divide by zero.
  if (maxValue_ <= minValue_) return 0;
  return (value_ - minValue_) / (maxValue_ - minValue_);
}

// In a range of 10 to 20, t = 0.25 asks for 12.5, which Set rounds to 13 when whole numbers are
// on.
void Slider::SetNormalizedValue(float t) { SetValue(minValue_ + (maxValue_ - minValue_) * t); }

void Slider::UpdateVisuals() {
  RectTransform* fill = fillRect_.Get();
  if (!fill) return;
  const float t = NormalizedValue();
  // The filled share is expressed through anchors, so the fill follows the size of its parent
  // rect. At t = 0.3, left to right spans 0 to 0.3 and right to left spans 0.7 to 1.
  switch (direction_) {
    case SliderDirection::LeftToRight: fill->SetAnchors({0, 0}, {t, 1}); break;
    case SliderDirection::RightToLeft: fill->SetAnchors({1 - t, 0}, {1, 1}); break;
    case SliderDirection::BottomToTop: fill->SetAnchors({0, 0}, {1, t}); break;
    case SliderDirection::TopToBottom: fill->SetAnchors({0, 1 - t}, {1, 1}); break;
  }
}

void Slider::UpdateFromPointer(const PointerEventData& e) {
  const RectTransform* rt = GetGameObject().GetComponent<RectTransform>();
  if (!rt) return;
  const std::optional<Vector2> local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, e.position);
  // A point that cannot be mapped onto the plane leaves the value as it was.
  if (!local) return;
  const Rect r = rt->GetRect();
  float t = 0;
  switch (direction_) {
    // Subtracting r.x measures from the left edge whatever the pivot. With r.x = -100 and width
    // 200, local x = 50 gives 0.75, or 0.25 from right to left.
    case SliderDirection::LeftToRight: t = r.width > 0 ? (local->x - r.x) / r.width : 0; break;
    case SliderDirection::RightToLeft: t = r.width > 0 ? 1 - (local->x - r.x) / r.width : 0; break;
    case SliderDirection::BottomToTop: t = r.height > 0 ? (local->y - r.y) / r.height : 0; break;
    case SliderDirection::TopToBottom: t = r.height > 0 ? 1 - (local->y - r.y) / r.height : 0; break;
  }
  // A drag may leave the rect, so the share is held to 0 to 1.
  SetNormalizedValue(t < 0 ? 0 : (t > 1 ? 1 : t));
}

void Slider::OnPointerDown(PointerEventData& e) {
  // The base records the press for the tint; the value then jumps to the pointer without waiting
  // for a drag.
  Selectable::OnPointerDown(e);
  if (e.button == PointerButton::Left && IsActive() && IsInteractable()) UpdateFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (e.button == PointerButton::Left && IsActive() && IsInteractable()) UpdateFromPointer(e);
}

// Lets the handle follow from the first move instead of lagging until the drag threshold is
// passed.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  Field(v, "_minValue", minValue_);
  Field(v, "_maxValue", maxValue_);
  Field(v, "_wholeNumbers", wholeNumbers_);
  Field(v, "_value", value_);
  Field(v, "_direction", direction_);
  Field(v, "_fillRect", fillRect_);
}

}  // namespace engine
