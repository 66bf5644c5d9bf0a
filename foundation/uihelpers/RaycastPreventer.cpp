/*
 * Restarts a colour fade on the object's raw image at each enable, using the two colours that
 * content can set.
 */
#include "foundation/uihelpers/RaycastPreventer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RawImage.h"

namespace airport {

void RaycastPreventer::VisitFields(engine::FieldVisitor& v) {
  Component::VisitFields(v);
  engine::Field(v, "_firstColor", _firstColor);
  engine::Field(v, "_endColor", _endColor);
}

void RaycastPreventer::OnEnable() {
  engine::RawImage* image = GetComponent<engine::RawImage>();
  if (image == nullptr) {
    GetWorld().GetLog().Error("RaycastPreventer on '" + GetGameObject().Name() + "' has no raw image");
    return;
  }
  engine::TweenSystem& tweens = engine::TweenSystem::Of(GetWorld());
  // Must come before the new colour is set: a tween left running would go on writing its own
  // colours over this fade.
  tweens.Kill(*image);
  image->SetColor(_firstColor);
  // The callbacks capture a handle instead of the raw pointer, so each can check that the image
  // still exists when the tween calls it.
  engine::Handle<engine::RawImage> target = image;
  tweens.To<engine::Color>(
      *image, [target] { return target ? target->GetColor() : engine::Color{}; },
      [target](engine::Color c) {
        if (engine::RawImage* live = target.Get()) live->SetColor(c);
      },
      _endColor, kFadeDuration);
}

}  // namespace airport
