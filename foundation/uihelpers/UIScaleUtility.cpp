/*
 * Multiplies a transform's local scale by a screen-shape factor on enable and writes the saved
 * scale back on disable. Both handlers ask Target for the transform anew, so the content settings
 * and the first child must not change in between, or the saved scale goes to another transform.
 */
#include "foundation/uihelpers/UIScaleUtility.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace airport {

void UIScaleUtility::VisitFields(engine::FieldVisitor& v) {
  Component::VisitFields(v);
  engine::Field(v, "_referenceResolution", _referenceResolution);
  engine::Field(v, "_clampScale", _clampScale);
  engine::Field(v, "_scaleContent", _scaleContent);
  engine::Field(v, "_content", _content);
  engine::Field(v, "_initScale", _initScale);
}

engine::Transform* UIScaleUtility::Target() const {
  if (!_scaleContent) return &GetTransform();
  if (engine::GameObject* content = _content.Get()) return &content->GetTransform();
  engine::Transform& self = GetTransform();
  return self.ChildCount() > 0 ? &self.GetChild(0) : nullptr;
}

// With the default reference of 1125 x 2436 (aspect about 0.462), a 1536 x 2048 screen has aspect
// 0.75 and gets 0.75 / 0.462, about 1.62, which is under the default limit of 1.7.
float UIScaleUtility::Factor() const {
  const engine::RenderSystem& render = engine::RenderSystem::Of(GetWorld());
  const float width = static_cast<float>(render.ScreenWidth());
  const float height = static_cast<float>(render.ScreenHeight());
  // Keeps zero out of the divisors below; a factor of 1 leaves the scale unchanged.
  if (height <= 0 || _referenceResolution.x <= 0 || _referenceResolution.y <= 0) return 1.0f;
  const float factor = (width / height) / (_referenceResolution.x / _referenceResolution.y);
  // A content value below the minimum must not turn the limits around.
  return std::clamp(factor, kMinimumScale, std::max(kMinimumScale, _clampScale));
}

void UIScaleUtility::OnEnable() {
  engine::Transform* target = Target();
  if (target == nullptr) return;
  // Saved before scaling, so that OnDisable can undo the factor and repeated enables do not
  // compound it.
  _initScale = target->LocalScale();
  target->SetLocalScale(_initScale * Factor());
}

void UIScaleUtility::OnDisable() {
  if (engine::Transform* target = Target()) target->SetLocalScale(_initScale);
}

}  // namespace airport
