/*
 * Offers the bag's tickets for a video or a token and pays them at most once per opening. Enabling
 * picks the look and connects the buttons; both ways to pay meet in Pay and then ask the popup
 * manager to close. The video way is asynchronous: the tap starts the flow, its callback
 * subscribes to the result, and only a successful result pays.
 */
#include "progression/rewards/DropChestPopUp.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/helpers/KiloFormatter.h"
#include "progression/rewards/ChestBehaviour.h"
#include "progression/rewards/ChestManager.h"
#include "progression/rewards/RewardedTokenManager.h"
#include "ui/hud/InGamePanel.h"
#include "ui/navigation/GameContentTypes.h"
#include "ui/navigation/Nav.h"
#include "ui/rewarded/RewardedButtonBehaviour.h"

namespace airport {

// Only the content's references are copied. The bag, the flags, the guard timer and the
// connections belong to one showing and start fresh in the copy.
DropChestPopUp::DropChestPopUp(const DropChestPopUp& other)
    : PopupView(other),
      _rewardedButtonBehaviour(other._rewardedButtonBehaviour),
      _rewardedButton(other._rewardedButton),
      _rewardedTokenButton(other._rewardedTokenButton),
      _rewardedTokenButtonCostText(other._rewardedTokenButtonCostText),
      _chestMoneyText(other._chestMoneyText) {}

void DropChestPopUp::OnEnable() {
  ChestManager* manager = ChestManager::Instance();
  // The bag is fetched anew at each enabling, since the view can be shown again for another one.
  // Without a bag the text shows an amount of 0 and nothing is paid.
  _chestBehaviour = manager != nullptr ? manager->GetChestBehaviour() : nullptr;
  _paid = false;
  ChestBehaviour* bag = _chestBehaviour.Get();
  if (engine::Text* text = _chestMoneyText.Get())
    text->SetText(KiloFormatter::KiloFormat(bag != nullptr ? bag->ChestMoney : 0) + " TICKET!");
  if (InGamePanel* panel = InGamePanel::Instance()) panel->TopLeftToggleUIInteractable(false);
  // The look is fixed here for the whole showing. With 1 token the token button shows and the
  // video button hides; with 0 tokens it is the reverse.
  _rewardedTokenButtonActive = RewardedTokenManager::Amount() > 0;
  if (engine::Button* token = _rewardedTokenButton.Get()) {
    token->GetGameObject().SetActive(_rewardedTokenButtonActive);
    _tokenClick = token->OnClick.Add(*this, &DropChestPopUp::OnRewardedTokenButtonClicked);
  }
  if (engine::Button* video = _rewardedButton.Get()) {
    video->GetGameObject().SetActive(!_rewardedTokenButtonActive);
    _videoClick = video->OnClick.Add(*this, &DropChestPopUp::OnRewardedButtonClicked);
  }
  if (bag != nullptr) bag->IsPopUpActive = true;
}

void DropChestPopUp::OnDisable() {
  _videoClick.Disconnect();
  _tokenClick.Disconnect();
  if (ChestBehaviour* bag = _chestBehaviour.Get()) bag->IsPopUpActive = false;
  // The callback captures nothing and looks the panel up when it fires, so it doesn't depend on
  // this view or on the panel of today still existing.
  engine::TweenSystem::Of(GetWorld())
      .DelayedCall(
          kTopLeftBackSeconds,
          [] {
            if (InGamePanel* panel = InGamePanel::Instance()) panel->TopLeftToggleUIInteractable(true);
          },
          engine::TweenClock::Scaled);
}

void DropChestPopUp::OnRewardedButtonClicked() {
  if (_rewardedTokenButtonActive) {
    OnRewardedTokenButtonClicked();
    return;
  }
  RewardedButtonBehaviour* flow = _rewardedButtonBehaviour.Get();
  // _onRewarded swallows further taps while the guard runs, so a double tap starts one video flow,
  // not two.
  if (_onRewarded || flow == nullptr) return;
  _onRewarded = true;
  engine::Handle<DropChestPopUp> self(this);
  // An older guard is stopped first; otherwise it could fire early and reopen the button within
  // the new guard's second.
  _tapGuard.Kill();
  _tapGuard = engine::TweenSystem::Of(GetWorld())
                  .DelayedCall(
                      kTapGuardSeconds,
                      [self] {
                        if (DropChestPopUp* popup = self.Get()) popup->_onRewarded = false;
                      },
                      engine::TweenClock::Real);
  // The callback goes through a handle because the popup may be gone by the time the flow answers.
  // Without a connection no result is awaited, and the popup stays as it is.
  flow->StartRewarded(
      [self, flow](bool connected) {
        DropChestPopUp* popup = self.Get();
        if (popup == nullptr || !connected) return;
        popup->_adResult = flow->AdResulted.Add(*popup, &DropChestPopUp::OnAdResulted);
      },
      "");
}

void DropChestPopUp::OnAdResulted(bool success) {
  // One result ends the subscription; a new attempt subscribes again through StartRewarded.
  _adResult.Disconnect();
  if (!success) return;
  Pay();
  ClosePopUp();
}

void DropChestPopUp::OnRewardedTokenButtonClicked() {
  // _paid is tested before spending, so a second tap while the popup is still closing costs no
  // further token.
  if (_paid || RewardedTokenManager::Amount() <= 0) return;
  RewardedTokenManager::SpendTicket(1);
  Pay();
  ClosePopUp();
}

void DropChestPopUp::Pay() {
  if (_paid) return;
  // Set before the bag is called, so a repeated call during the collection finds the payment done.
  _paid = true;
  if (ChestBehaviour* bag = _chestBehaviour.Get()) bag->CollectChestMoney(true);
}

void DropChestPopUp::ClosePopUp() {
  PopupManager* popups = Nav::Popup();
  // Closes only when this view is the active popup, so a late video result can't close another
  // popup that has opened since.
  if (popups != nullptr && popups->ActivePopupView() == this) popups->Close(GameContentTypes::DropChestPopUp);
}

void DropChestPopUp::Close() {
  PopupView::Close();
  _onRewarded = false;
  if (ChestBehaviour* bag = _chestBehaviour.Get()) bag->CloseChestMove();
}

void DropChestPopUp::VisitFields(engine::FieldVisitor& v) {
  PopupView::VisitFields(v);
  engine::Field(v, "_rewardedButtonBehaviour", _rewardedButtonBehaviour);
  engine::Field(v, "_rewardedButton", _rewardedButton);
  engine::Field(v, "_rewardedTokenButton", _rewardedTokenButton);
  engine::Field(v, "_rewardedTokenButtonCostText", _rewardedTokenButtonCostText);
  engine::Field(v, "_chestMoneyText", _chestMoneyText);
}

}  // namespace airport
