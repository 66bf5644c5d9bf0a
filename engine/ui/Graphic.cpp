#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

Graphic::Graphic(const Graphic& other)
    : Component(other), color_(other.color_), raycastTarget_(other.raycastTarget_) {}

RectTransform* Graphic::GetRectTransform() const { return GetGameObject().GetComponent<RectTransform>(); }

Canvas* Graphic::GetCanvas() const {
  const RectTransform* rt = GetRectTransform();
  if (rt) return rt->GetCanvas();
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    if (Canvas* c = t->GetGameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

bool Graphic::IsRaycastable() const {
  if (!raycastTarget_ || !IsActiveAndEnabled()) return false;
  const Canvas* canvas = GetCanvas();
  return canvas && canvas->IsShown() && CanvasGroup::AllowsRaycast(GetGameObject());
}

std::optional<RaycastResult> Graphic::Raycast(Vector2 screen) const {
  if (!IsRaycastable()) return std::nullopt;
  const RectTransform* rt = GetRectTransform();
  if (!rt) return std::nullopt;
  const std::optional<Vector3> world = RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, screen);
  if (!world) return std::nullopt;
  const Vector3 local = GetTransform().InverseTransformPoint(*world);
  if (!rt->GetRect().Contains({local.x, local.y})) return std::nullopt;
  RaycastResult r;
  r.gameObject = &GetGameObject();
  r.graphic = const_cast<Graphic*>(this);
  r.worldPosition = *world;
  r.screenPosition = screen;
  const Canvas* canvas = GetCanvas();
  r.sortingOrder = canvas->EffectiveSortingOrder();
  if (const Camera* cam = canvas->EventCamera()) r.distance = Vector3::Distance(cam->GetTransform().Position(), *world);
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
