/*
 * Turns the finger's screen position into a direction of length at most 1 and keeps the background
 * and handle in step with it. A press sets the centre and computes the first input, each drag
 * while pressed recomputes it from the stored centre, and letting go zeroes it. The handlers
 * update this state before they raise their events, so a listener that calls Direction() reads the
 * new value.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

Vector2 Joystick::Direction() const {
  // The override skips the dead zone and the axis limit; only its length is capped. Finger input
  // keeps updating input_ underneath, and the handle goes on showing that.
  if (override_) {
    const Vector2 d = *override_;
    return d.SqrMagnitude() > 1 ? d.Normalized() : d;
  }
  return input_;
}

float Joystick::Radius() const {
  if (const RectTransform* bg = background_.Get()) {
    const float w = bg->Size().x * 0.5f;
    // A background without width would make the division in UpdateInput meaningless, so radius_
    // serves instead.
    if (w > 0) return w;
  }
  return radius_;
}

float Joystick::PixelsPerUnit() const {
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    if (const Canvas* c = t->GetGameObject().GetComponent<Canvas>()) return c->ScaleFactor();
  return 1;
}

Vector2 Joystick::RestCentre() const {
  if (const RectTransform* bg = background_.Get())
    if (auto p = RectTransformUtility::ScreenCenter(*bg)) return *p;
  if (const RectTransform* own = GetGameObject().GetComponent<RectTransform>())
    if (auto p = RectTransformUtility::ScreenCenter(*own)) return *p;
  return centre_;
}

void Joystick::UpdateInput(Vector2 pointer) {
  const float pixels = Radius() * PixelsPerUnit();
  Vector2 in = pixels > 0 ? (pointer - centre_) / pixels : Vector2{};
  if (axes_ == AxisOptions::Horizontal) in.y = 0;
  if (axes_ == AxisOptions::Vertical) in.x = 0;
  const float magnitude = in.Magnitude();
  // The centre trails the finger so that it ends exactly moveThreshold_ away. With threshold 1 and
  // 100 pixels per radius, a finger 150 pixels to the right gives 1.5: the centre moves 50 right
  // and the input becomes 1. The axis limit came first, so the centre never moves along a locked
  // axis.
  if (type_ == JoystickType::Dynamic && magnitude > moveThreshold_) {
    centre_ += in.Normalized() * ((magnitude - moveThreshold_) * pixels);
    in = in.Normalized() * moveThreshold_;
  }
  const float m = in.Magnitude();
  if (m <= deadZone_) {
    input_ = {};
  } else {
    input_ = m > 1 ? in / m : in;
  }
  PlaceVisuals();
}

void Joystick::ShowBackground(bool show) {
  if (type_ == JoystickType::Fixed) return;
  if (RectTransform* bg = background_.Get()) bg->GetGameObject().SetActive(show);
}

void Joystick::PlaceVisuals() {
  if (RectTransform* bg = background_.Get()) {
    const Canvas* canvas = bg->GetCanvas();
    // centre_ is in screen pixels, which match world units only on a screen-space canvas.
    if (type_ != JoystickType::Fixed && canvas && canvas->IsScreenSpace()) {
      const Vector3 p = bg->GetTransform().Position();
      bg->GetTransform().SetPosition({centre_.x, centre_.y, p.z});
    }
  }
  if (RectTransform* h = handle_.Get()) h->SetAnchoredPosition(HandleOffset());
}

void Joystick::Release() {
  // The flags are copied and cleared before any event, so a listener that calls Release() again
  // finds nothing to end.
  const bool wasDragging = dragging_;
  const bool wasPressed = pressed_;
  dragging_ = false;
  pressed_ = false;
  input_ = {};
  if (wasPressed || wasDragging) {
    PlaceVisuals();
    ShowBackground(false);
  }
  if (wasDragging) DragEnded.Raise();
  if (wasPressed) Released.Raise();
}

void Joystick::OnPointerDown(PointerEventData& e) {
  pressed_ = true;
  centre_ = type_ == JoystickType::Fixed ? RestCentre() : e.position;
  ShowBackground(true);
  UpdateInput(e.position);
  Pressed.Raise(e.position);
}

void Joystick::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  input_ = {};
  PlaceVisuals();
  ShowBackground(false);
  Released.Raise();
}

void Joystick::OnBeginDrag(PointerEventData& e) {
  dragging_ = true;
  DragBegan.Raise(e.pressPosition);
}

void Joystick::OnDrag(PointerEventData& e) {
  if (pressed_) UpdateInput(e.position);
}

void Joystick::OnEndDrag(PointerEventData&) {
  // Release() may have ended the drag already; DragEnded must not be raised twice.
  if (!dragging_) return;
  dragging_ = false;
  DragEnded.Raise();
}

void Joystick::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  Field(v, "_handleRange", handleRange_);
  Field(v, "_deadZone", deadZone_);
  Field(v, "_radius", radius_);
  Field(v, "_moveThreshold", moveThreshold_);
  Field(v, "_joystickType", type_);
  Field(v, "_axisOptions", axes_);
  Field(v, "_background", background_);
  Field(v, "_handle", handle_);
}

}  // namespace engine
