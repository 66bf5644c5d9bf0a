/*
 * Controls the store button's content, its badge and its click. Awake hides content and badge from
 * a player without tokens; with the token system on, Start runs a coroutine that shows them once
 * the tutorial tickets are collected. Visibility changes go through the two Toggle methods, which
 * keep the layout flag and the badge's pulse in step with it. The daily-tickets event turns the
 * badge off while the element is enabled.
 */
#include "ui/hud/StorePopUpButtonElement.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "foundation/connectivity/InternetConnectionController.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "progression/pacing/InterstitialManager.h"
#include "progression/rewards/DailyTicketButtonElement.h"
#include "ui/navigation/CommonContentTypes.h"
#include "ui/navigation/ContentParams.h"
#include "ui/navigation/GameContentTypes.h"
#include "ui/navigation/Nav.h"
#include "ui/navigation/OverlayManager.h"
#include "ui/navigation/PopupManager.h"

namespace airport {

void StorePopUpButtonElement::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "Content", Content);
  engine::Field(v, "_dailyTicketNotificationImgGO", _dailyTicketNotificationImgGO);
}

void StorePopUpButtonElement::Awake() {
  // Must come before ToggleContent, which uses this handle to take the hidden button out of the
  // layout.
  _layoutElement = GetGameObject().GetComponent<engine::LayoutElement>();
  // A player with at least one token keeps the content and badge as the level set them.
  if (PlayerData::Instance().GetCollectedRewardedTokenAmount() <= 0) {
    ToggleContent(false);
    ToggleDailyTicketNotification(false);
  }
}

void StorePopUpButtonElement::OnEnable() {
  DailyTicketButtonElement::DailyTicketsCollected.Add(*this, &StorePopUpButtonElement::OnDailyTicketsCollected);
  // The search includes inactive children, because the button may sit under content that is hidden
  // at this moment.
  if (engine::Button* button = GetGameObject().GetComponentInChildren<engine::Button>(true))
    _click = button->OnClick.Add(*this, &StorePopUpButtonElement::OnStoreButtonClicked);
}

void StorePopUpButtonElement::OnDisable() {
  // No connection object is kept for this event, so it is removed with the same object and method
  // that were added.
  DailyTicketButtonElement::DailyTicketsCollected.Remove(*this, &StorePopUpButtonElement::OnDailyTicketsCollected);
  _click = engine::ScopedConnection();
}

void StorePopUpButtonElement::Start() {
  if (GameConfig::RewardedTokenSystemEnabled()) StartCoroutine(ShowAfterTutorialTickets(this));
}

engine::Routine StorePopUpButtonElement::ShowAfterTutorialTickets(engine::Handle<StorePopUpButtonElement> self) {
  while (self.Get() != nullptr && !PlayerData::Instance().IsTutorialTicketsCollected()) co_yield engine::NextFrame();
  // The loop ends either on collected tickets or on a destroyed button, so the handle is checked
  // again before use.
  StorePopUpButtonElement* button = self.Get();
  if (button == nullptr) co_return;
  button->ToggleContent(true);
  if (!PlayerData::Instance().DailyFreeTicketCollected()) button->ToggleDailyTicketNotification(true);
}

void StorePopUpButtonElement::ToggleContent(bool isActive) {
  if (engine::GameObject* content = Content.Get()) content->SetActive(isActive);
  // The flag is the inverse of visibility: hidden content sets ignore to true, and the layout
  // closes the gap.
  if (engine::LayoutElement* layout = _layoutElement.Get()) layout->SetIgnoreLayout(!isActive);
}

bool StorePopUpButtonElement::IsContentShown() const {
  const engine::GameObject* content = Content.Get();
  return content != nullptr && content->ActiveSelf();
}

void StorePopUpButtonElement::ToggleDailyTicketNotification(bool isActive) {
  engine::GameObject* badge = _dailyTicketNotificationImgGO.Get();
  if (badge == nullptr) return;
  engine::Transform& t = badge->GetTransform();
  // The pulse loops without end, so it has to be killed here when hiding. When showing, this keeps
  // a second call from stacking two pulses on one transform.
  engine::TweenSystem::Of(GetWorld()).Kill(t);
  // The config switch overrides the request: `isActive` true with the switch off still hides the
  // badge.
  const bool show = isActive && GameConfig::DailyTicketEnabled();
  badge->SetActive(show);
  if (!show) return;
  engine::TweenScale(t, 1.15f, 0.4f).SetEase(engine::Ease::InOutFlash).SetLoops(-1, engine::LoopType::Yoyo);
}

bool StorePopUpButtonElement::IsNotificationShown() const {
  const engine::GameObject* badge = _dailyTicketNotificationImgGO.Get();
  return badge != nullptr && badge->ActiveSelf();
}

void StorePopUpButtonElement::OnStoreButtonClicked() {
  // Leaving early offline means that neither the interstitial check nor the popup is reached.
  if (!InternetConnectionController::HasConnection()) {
    if (OverlayManager* overlays = Nav::Overlay()) overlays->Open(CommonContentTypes::NoInternetOverlay);
    return;
  }
  if (InterstitialManager* pacing = InterstitialManager::Instance()) pacing->CheckInterstitialAds();
  if (PopupManager* popups = Nav::Popup())
    popups->Register(std::make_shared<PopupParams>(GameContentTypes::StorePopup, NavigationType::Stack,
                                                   /*forceShow=*/false, /*showBackgroundImage=*/true));
}

}  // namespace airport
