/*
 * Passes a fill amount to an image and to an optional callback while switching its object on and
 * off.
 */
#include "ui/feedback/RadialProgressbarBehaviour.h"

#include "engine/core/GameObject.h"

namespace airport {

void RadialProgressbarBehaviour::VisitFields(engine::FieldVisitor& v) {
  Component::VisitFields(v);
  engine::Field(v, "_fillImage", _fillImage);
}

void RadialProgressbarBehaviour::Show() {
  UpdateFillAmount(0);
  GetGameObject().SetActive(true);
}

void RadialProgressbarBehaviour::UpdateFillAmount(float amount) {
  if (engine::Image* image = _fillImage.Get()) image->SetFillAmount(amount);
  if (UpdateFillAmountAction && GetGameObject().ActiveInHierarchy()) UpdateFillAmountAction(amount);
}

void RadialProgressbarBehaviour::Hide() {
  GetGameObject().SetActive(false);
  // Called directly, since UpdateFillAmount skips the callback once the object is inactive. The
  // image keeps its last fill until the next Show.
  if (UpdateFillAmountAction) UpdateFillAmountAction(0);
}

}  // namespace airport
