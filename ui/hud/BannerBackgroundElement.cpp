/*
 * At start, either disables its image or fits the strip to the bottom of the screen. Adjust runs
 * only from Start, so a later change of the safe area or the ads does not move the strip.
 */
#include "ui/hud/BannerBackgroundElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "services/ads/QorAdController.h"

namespace airport {

void BannerBackgroundElement::Start() {
  _image = GetGameObject().GetComponent<engine::Image>();
  const QorAdController* ads = QorAdController::Instance();
  // No ad controller counts as ads switched off.
  if (ads == nullptr || !ads->IsForcedAdsActive()) {
    Disable();
    return;
  }
  _rectTransform = GetGameObject().GetComponent<engine::RectTransform>();
  Adjust();
}

void BannerBackgroundElement::Disable() {
  if (engine::Image* image = _image.Get()) image->SetEnabled(false);
}

bool BannerBackgroundElement::IsShown() const {
  const engine::Image* image = _image.Get();
  return image != nullptr && image->IsEnabled();
}

void BannerBackgroundElement::Adjust() {
  engine::RectTransform* rect = _rectTransform.Get();
  if (rect == nullptr) return;
  const engine::RenderSystem& screen = engine::RenderSystem::Of(GetWorld());
  const engine::Rect safe = screen.SafeArea();
  engine::Transform& t = GetTransform();
  const engine::Vector3 at = t.Position();
  t.SetPosition({safe.XMax() * 0.5f, safe.YMin(), at.z});
  // The pivot moves to the top centre while the rectangle stays where it is.
  const engine::Vector2 oldPivot = rect->Pivot();
  const engine::Vector2 newPivot{0.5f, 1.0f};
  const engine::Vector2 size = rect->Size();
  const engine::Vector3 scale = t.LocalScale();
  // Moving the pivot alone would shift the rectangle, so the position moves by the same amount.
  // From pivot y 0.5 with height 100 and scale 1, that is 50 upwards.
  const engine::Vector3 shift{(newPivot.x - oldPivot.x) * size.x * scale.x,
                              (newPivot.y - oldPivot.y) * size.y * scale.y, 0};
  rect->SetPivot(newPivot);
  t.SetLocalPosition(t.LocalPosition() + t.LocalRotation() * shift);
  // With the pivot at the top, the added height goes downwards: a screen of 2400 with a safe
  // height of 2200 adds 200.
  const float extra = static_cast<float>(screen.ScreenHeight()) - safe.height;
  rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y + extra);
}

}  // namespace airport
