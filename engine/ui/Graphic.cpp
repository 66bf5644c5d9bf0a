/*
 * Ties a drawn element to its rect, its canvas and the world's event system. Enabling a graphic
 * registers it there and disabling takes it out, so that registry holds the candidates for hit
 * tests. Raycast turns a screen point into a ray, carries it down the transform chain into the
 * element's own space and tests the crossing with the rect's plane. The result carries the sorting
 * order and camera distance by which overlapping hits can be ranked.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentLookup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// registryIndex is left at its default, because the slot of the source graphic is not the copy's;
// the copy gets its own through OnEnable.
Graphic::Graphic(const Graphic& other) : Component(other), color_(other.color_), raycastTarget_(other.raycastTarget_) {}

RectTransform* Graphic::GetRectTransform() const { return ui_detail::FindExact<RectTransform>(GetGameObject()); }

Canvas* Graphic::GetCanvas() const {
  const RectTransform* rt = GetRectTransform();
  if (rt) return rt->GetCanvas();
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    if (Canvas* c = ui_detail::FindExact<Canvas>(t->GetGameObject())) return c;
  return nullptr;
}

bool Graphic::IsRaycastable() const {
  if (!raycastTarget_ || !IsActiveAndEnabled()) return false;
  const Canvas* canvas = GetCanvas();
  return canvas && canvas->IsShown() && CanvasGroup::AllowsRaycast(GetGameObject());
}

namespace {
// The ray (origin, direction) in `t`'s local space; an affine map keeps the ray's parameter.
void ToLocal(const Transform& t, Vector3& o, Vector3& d) {
  // Recursion undoes the outermost parent first. With a parent at x 100 and a child at x 10 scaled
  // by 2, screen x 130 becomes 30, then 20, then 10.
  if (const Transform* p = t.Parent()) ToLocal(*p, o, d);
  const Quaternion q = t.LocalRotation();
  const Vector3 s = t.LocalScale();
  o -= t.LocalPosition();
  // Most elements are neither rotated nor scaled: skip the work then.
  if (q.x != 0 || q.y != 0 || q.z != 0) {
    const Quaternion inv = Quaternion::Inverse(q);
    o = inv * o;
    d = inv * d;
  }
  if (s.x != 1 || s.y != 1 || s.z != 1) {
    // A zero scale yields 0 instead of infinity or NaN. On the graphic's own z it makes the
    // direction flat, which Raycast then rejects.
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    o = {div(o.x, s.x), div(o.y, s.y), div(o.z, s.z)};
    d = {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
  }
}
}  // namespace

std::optional<RaycastResult> Graphic::Raycast(Vector2 screen) const {
  if (!raycastTarget_ || !IsActiveAndEnabled()) return std::nullopt;
  const RectTransform* rt = GetRectTransform();
  if (!rt) return std::nullopt;
  const Canvas* canvas = rt->GetCanvas();
  if (!canvas) return std::nullopt;
  const Canvas* root = canvas->RootCanvas();
  // The cheap geometric test first; the hierarchy rules only for elements under the point.
  Vector3 o{screen.x, screen.y, 0};
  Vector3 d = Vector3::Forward();
  const Camera* cam = root->EventCamera();
  const bool screenSpace = root->GetRenderMode() != RenderMode::WorldSpace;
  if (!screenSpace) {
    if (!cam) return std::nullopt;
    const WorldRay ray = cam->ScreenPointToRay(screen);
    o = ray.origin;
    d = ray.direction;
  }
  Vector3 lo = o;
  Vector3 ld = d;
  ToLocal(GetTransform(), lo, ld);
  if (std::fabs(ld.z) < 1e-12f) return std::nullopt;
  // The rect lies in the local plane z = 0, so this solves lo.z + t * ld.z = 0; a ray parallel to
  // that plane was refused above.
  const float t = -lo.z / ld.z;
  // In world space a negative t lies behind the ray's origin. A screen-space ray merely starts at
  // z 0, and elements on either side of it count.
  if (!screenSpace && t < 0) return std::nullopt;
  const Vector3 local = lo + ld * t;
  if (!rt->GetRect().Contains({local.x, local.y})) return std::nullopt;
  if (!canvas->IsShown() || !CanvasGroup::AllowsRaycast(GetGameObject())) return std::nullopt;
  RaycastResult r;
  r.gameObject = &GetGameObject();
  r.graphic = const_cast<Graphic*>(this);
  r.worldPosition = o + d * t;
  r.screenPosition = screen;
  r.sortingOrder = canvas->EffectiveSortingOrder();
  if (cam) r.distance = Vector3::Distance(cam->GetTransform().Position(), r.worldPosition);
  return r;
}

void Graphic::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  Field(v, "_color", color_);
  Field(v, "_raycastTarget", raycastTarget_);
}

void Graphic::Awake() {
  if (!GetRectTransform()) GetGameObject().AddComponent<RectTransform>();
}

void Graphic::OnEnable() { EventSystem::Of(GetWorld()).Register(*this); }

void Graphic::OnDisable() { EventSystem::Of(GetWorld()).Unregister(*this); }

}  // namespace engine
