#include "ui/hud/StorePopUpButtonElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "playerdata/GameConfig.h"
#include "progression/rewards/DailyTicketButtonElement.h"

namespace airport {

void StorePopUpButtonElement::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_dailyTicketNotificationImgGO", _dailyTicketNotificationImgGO);
}

void StorePopUpButtonElement::OnEnable() {
  DailyTicketButtonElement::DailyTicketsCollected.Add(*this, &StorePopUpButtonElement::OnDailyTicketsCollected);
}

void StorePopUpButtonElement::OnDisable() {
  DailyTicketButtonElement::DailyTicketsCollected.Remove(*this, &StorePopUpButtonElement::OnDailyTicketsCollected);
}

void StorePopUpButtonElement::ToggleDailyTicketNotification(bool isActive) {
  engine::GameObject* badge = _dailyTicketNotificationImgGO.Get();
  if (badge == nullptr) return;
  engine::Transform& t = badge->GetTransform();
  engine::TweenSystem::Of(GetWorld()).Kill(t);
  const bool show = isActive && GameConfig::DailyTicketEnabled();
  badge->SetActive(show);
  if (!show) return;
  engine::TweenScale(t, 1.15f, 0.4f).SetEase(engine::Ease::InOutFlash).SetLoops(-1, engine::LoopType::Yoyo);
}

bool StorePopUpButtonElement::IsNotificationShown() const {
  const engine::GameObject* badge = _dailyTicketNotificationImgGO.Get();
  return badge != nullptr && badge->ActiveSelf();
}

}  // namespace airport
