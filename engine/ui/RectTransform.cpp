/*
 * Derives an element's rect and anchored position on demand from its anchors, pivot, size delta
 * and Transform. GetRect asks for the parent's rect, which calls GetRect one level up, until a
 * root screen-space canvas or an object whose parent has no RectTransform ends the chain. Nothing
 * is cached, so a change to a parent shows at the next read, and deep hierarchies pay for the
 * whole walk each time.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentLookup.h"

namespace engine {

void RectTransform::SetAnchorMin(Vector2 a) {
  // Must be read before the anchor changes, because it is measured from the anchor reference
  // point. Writing it back afterwards moves the transform by as much as that point moved.
  const Vector2 p = AnchoredPosition();
  anchorMin_ = a;
  SetAnchoredPosition(p);
}

void RectTransform::SetAnchorMax(Vector2 a) {
  const Vector2 p = AnchoredPosition();
  anchorMax_ = a;
  SetAnchoredPosition(p);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  const Vector2 p = AnchoredPosition();
  anchorMin_ = min;
  anchorMax_ = max;
  SetAnchoredPosition(p);
}

RectTransform* RectTransform::ParentRect() const {
  const Transform* parent = GetTransform().Parent();
  return parent ? ui_detail::FindExact<RectTransform>(parent->GetGameObject()) : nullptr;
}

Rect RectTransform::ParentRectValue() const {
  const RectTransform* p = ParentRect();
  return p ? p->GetRect() : Rect{};
}

// For a parent with x -50 and width 100, anchors 0.25 to 0.75 and pivot 0 give -50 + 100 * 0.25 =
// -25; pivot 0.5 gives 0.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
  return {parent.x + parent.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
          parent.y + parent.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
}

Vector2 RectTransform::AnchoredPosition() const {
  const Vector3 local = GetTransform().LocalPosition();
  const Vector2 ref = AnchorReference(ParentRectValue());
  return {local.x - ref.x, local.y - ref.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  Transform& t = GetTransform();
  const Vector2 ref = AnchorReference(ParentRectValue());
  const Vector3 local = t.LocalPosition();
  t.SetLocalPosition({ref.x + p.x, ref.y + p.y, local.z});
}

Rect RectTransform::GetRect() const {
  Vector2 size;
  const Canvas* canvas = ui_detail::FindExact<Canvas>(GetGameObject());
  // The screen alone sizes such a canvas; its anchors and size delta are not read. A 1920 pixel
  // wide screen at scale 2 is 960 units wide.
  if (canvas && canvas->IsRootCanvas() && canvas->IsScreenSpace()) {
    const float scale = canvas->ScaleFactor();
    size = canvas->ScreenSize() / (scale > 0 ? scale : 1.0f);
  } else {
    const Rect parent = ParentRectValue();
    size = {parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  }
  // The pivot is the local origin: width 100 with pivot 0.5 starts at x = -50.
  return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Rect parent = ParentRectValue();
  if (axis == Axis::Horizontal) {
    // Solves GetRect's size formula for the delta. With a parent 200 wide, anchors 0 to 1 and a
    // wanted size of 150, the delta is -50.
    sizeDelta_.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
  } else {
    sizeDelta_.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
  }
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  const Rect r = GetRect();
  const Transform& t = GetTransform();
  return {t.TransformPoint({r.XMin(), r.YMin(), 0}), t.TransformPoint({r.XMin(), r.YMax(), 0}),
          t.TransformPoint({r.XMax(), r.YMax(), 0}), t.TransformPoint({r.XMax(), r.YMin(), 0})};
}

Canvas* RectTransform::GetCanvas() const {
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    if (Canvas* c = ui_detail::FindExact<Canvas>(t->GetGameObject())) return c;
  return nullptr;
}

void RectTransform::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  Field(v, "_anchorMin", anchorMin_);
  Field(v, "_anchorMax", anchorMax_);
  Field(v, "_pivot", pivot_);
  Field(v, "_sizeDelta", sizeDelta_);
}

}  // namespace engine
