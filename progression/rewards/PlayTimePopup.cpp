/*
 * Shows one play-time reward in one of three states: counting, ready to claim or collected. Open
 * stores the values and connects the timer and the buttons, then SetValues derives the whole
 * display from them and runs again on each timer update and after Use. Claim and Use both call the
 * collected handler, but only Claim goes on to Exit. Every ending, through Exit or not, has to
 * reach OnClosed, which restores the touch blocker and drops the parameters.
 */
#include "progression/rewards/PlayTimePopup.h"

#include <string>
#include <utility>

#include "characters/player/PlayerController.h"
#include "engine/core/World.h"
#include "foundation/uihelpers/RaycastPreventer.h"
#include "progression/rewards/PlayTimeRewardManager.h"
#include "progression/rewards/RewardedTokenManager.h"
#include "ui/hud/InGamePanel.h"
#include "ui/navigation/Nav.h"
#include "ui/navigation/PopupManager.h"

namespace airport {
namespace {

void SetActive(const engine::Handle<engine::GameObject>& object, bool on) {
  if (engine::GameObject* go = object.Get()) go->SetActive(on);
}

void SetButtonShown(const engine::Handle<engine::Button>& button, bool on) {
  if (engine::Button* b = button.Get()) b->GetGameObject().SetActive(on);
}

void TogglePlayerMovement(bool isEnabled) {
  if (PlayerController* player = PlayerController::Find()) player->ToggleMovement(isEnabled);
}

}  // namespace

// Copies the content's references only; the parameters, the connections and the remembered blocker
// state start fresh.
PlayTimePopup::PlayTimePopup(const PlayTimePopup& other)
    : PopupView(other),
      _sliderFillImage(other._sliderFillImage),
      _timeRequiredText(other._timeRequiredText),
      _exitButton(other._exitButton),
      _iconImage(other._iconImage),
      _progressParent(other._progressParent),
      _rewardedButton(other._rewardedButton),
      _rewardedTokenButton(other._rewardedTokenButton),
      _rewardedButtonBehaviour(other._rewardedButtonBehaviour),
      _claimButton(other._claimButton),
      _claimTicketButton(other._claimTicketButton),
      _useButton(other._useButton),
      _outfitNameText(other._outfitNameText) {}

void PlayTimePopup::VisitFields(engine::FieldVisitor& v) {
  PopupView::VisitFields(v);
  engine::Field(v, "_sliderFillImage", _sliderFillImage);
  engine::Field(v, "_timeRequiredText", _timeRequiredText);
  engine::Field(v, "_exitButton", _exitButton);
  engine::Field(v, "_iconImage", _iconImage);
  engine::Field(v, "_progressParent", _progressParent);
  engine::Field(v, "_rewardedButton", _rewardedButton);
  engine::Field(v, "_rewardedTokenButton", _rewardedTokenButton);
  engine::Field(v, "_rewardedButtonBehaviour", _rewardedButtonBehaviour);
  engine::Field(v, "_claimButton", _claimButton);
  engine::Field(v, "_claimTicketButton", _claimTicketButton);
  engine::Field(v, "_useButton", _useButton);
  engine::Field(v, "_outfitNameText", _outfitNameText);
}

// 75 of 600 seconds gives "1 min 15 sec / 10 min 0 sec ", and 45 of 60 gives "45 sec / 1 min 0 sec
// ". Seconds are written even when 0, and the text ends with a space.
std::string PlayTimePopup::ProgressText(std::int32_t played, std::int32_t required) {
  std::string text;
  if (played / 60 != 0) text += std::to_string(played / 60) + " min ";
  text += std::to_string(played % 60) + " sec / ";
  if (required / 60 != 0) text += std::to_string(required / 60) + " min ";
  text += std::to_string(required % 60) + " sec ";
  return text;
}

void PlayTimePopup::Open(std::shared_ptr<ContentParams> params) {
  auto playTime = std::dynamic_pointer_cast<PlayTimePopupParams>(params);
  // With other parameters the base still opens the view, but nothing is connected and the player's
  // movement is left alone.
  if (playTime == nullptr) {
    GetWorld().GetLog().Warning("PlayTimePopupParams is null ");
    PopupView::Open(std::move(params));
    return;
  }
  _playTimePopupParams = playTime;
  _usedOutFitThisPopup = false;
  // Assigning to the scoped connections replaces those of an earlier opening, so reopening doesn't
  // leave a handler running twice.
  _timer = PlayTimeRewardManager::UpdatedPlayTimeTimerPropagation.Add(*this, &PlayTimePopup::OnTimerUpdated);
  if (engine::Button* b = _claimButton.Get()) _claimClick = b->OnClick.Add(*this, &PlayTimePopup::Claim);
  if (engine::Button* b = _claimTicketButton.Get()) _claimTicketClick = b->OnClick.Add(*this, &PlayTimePopup::Claim);
  if (engine::Button* b = _exitButton.Get()) _exitClick = b->OnClick.Add(*this, &PlayTimePopup::Exit);
  if (engine::Button* b = _useButton.Get()) _useClick = b->OnClick.Add(*this, &PlayTimePopup::Use);
  _playTimeRewardSo = playTime->playTimeRewardSo;
  _playerPlayTime = playTime->playerPlayTime;
  _timeRequired = playTime->timeRequired;
  _outfitName.clear();
  _description.clear();
  _icon.clear();
  if (const PlayTimeRewardSO* asset = _playTimeRewardSo.Get()) {
    const SkinDataOutfit* outfit = asset->skinDataOutfit.Get();
    // An outfit's own picture takes precedence; the reward's icon is used only when no outfit is
    // attached.
    _icon = outfit != nullptr ? outfit->UnlockedSprite : asset->icon;
    _description = asset->description;
    _outfitName = asset->name;
  }
  // Read once per opening, so the look of the claim doesn't switch while the popup is up. The
  // token itself isn't spent here.
  _rewardedToken = RewardedTokenManager::Amount() >= 1;
  PopupView::Open(std::move(params));
  // Runs after the base has opened the view, and relies on all the values stored above.
  SetValues();
}

void PlayTimePopup::SetValues() {
  const std::shared_ptr<PlayTimePopupParams>& params = _playTimePopupParams;
  if (params == nullptr) return;
  if (engine::Image* icon = _iconImage.Get()) icon->SetSprite(_icon);
  if (engine::Text* name = _outfitNameText.Get()) name->SetText(_outfitName);
  const PlayTimeRewardSO* asset = _playTimeRewardSo.Get();
  const bool using_ = asset != nullptr && asset->playTimeRewardData->isRewardUsing;
  // The use button greys when the reward is in use already or was applied during this opening.
  if (engine::Button* use = _useButton.Get()) use->SetInteractable(!using_ && !_usedOutFitThisPopup);
  // Exactly one of the three states holds. With 600 seconds required, 599 played is counting and
  // 600 is ready; once waitTimeExpired is set, the reward counts as collected whatever the time.
  const bool collected = params->waitTimeExpired;
  const bool counting = !collected && _playerPlayTime < _timeRequired;
  const bool ready = !collected && !counting;
  SetButtonShown(_useButton, collected);
  SetActive(_progressParent, counting);
  SetActive(_rewardedButton, ready && !_rewardedToken);
  SetActive(_rewardedTokenButton, ready && _rewardedToken);
  SetButtonShown(_claimButton, ready && !_rewardedToken);
  SetButtonShown(_claimTicketButton, ready && _rewardedToken);
  if (counting) {
    // Counting means played is below required, so with a count of 0 or more the divisor is above
    // 0. 150 of 600 seconds fills 0.25.
    if (engine::Image* fill = _sliderFillImage.Get())
      fill->SetFillAmount(static_cast<float>(_playerPlayTime) / static_cast<float>(_timeRequired));
    if (engine::Text* text = _timeRequiredText.Get()) text->SetText(ProgressText(_playerPlayTime, _timeRequired));
  }
  InGamePanel* hud = InGamePanel::Instance();
  // The blocker's state is remembered once in the view's life, before it is switched on below.
  // Reading it at each refresh would record the popup's own setting, and closing would then leave
  // the blocker on.
  if (_firstOpen) {
    _firstOpen = false;
    _raycastPreventer = hud != nullptr ? hud->BackGroundPreventer.Get() : nullptr;
    if (RaycastPreventer* blocker = _raycastPreventer.Get())
      _backgroundObjectRaycastStatus = blocker->GetGameObject().ActiveSelf();
  }
  TogglePlayerMovement(false);
  if (RaycastPreventer* blocker = _raycastPreventer.Get()) blocker->GetGameObject().SetActive(true);
}

void PlayTimePopup::OnTimerUpdated(std::int32_t seconds) {
  _playerPlayTime = seconds;
  SetValues();
  // Disconnects after the refresh, so the update that reaches the required time still switches the
  // display to ready.
  if (seconds >= _timeRequired) _timer.Disconnect();
}

void PlayTimePopup::ToggleButtonInteractable(bool interactable) {
  if (engine::Button* b = _claimButton.Get()) b->SetInteractable(interactable);
}

void PlayTimePopup::Claim() {
  // The local copy keeps the parameters alive through the handler and Exit, since closing clears
  // the member.
  const std::shared_ptr<PlayTimePopupParams> params = _playTimePopupParams;
  if (params == nullptr) return;
  // The claim button is off while the handler runs, and comes back on afterwards because the same
  // view can be opened again.
  ToggleButtonInteractable(false);
  if (params->CollectedHandler) params->CollectedHandler();
  Exit();
  ToggleButtonInteractable(true);
}

void PlayTimePopup::Use() {
  const std::shared_ptr<PlayTimePopupParams> params = _playTimePopupParams;
  if (params == nullptr) return;
  // The parameters are held locally here too, in case the handler closes the popup.
  if (params->CollectedHandler) params->CollectedHandler();
  _usedOutFitThisPopup = true;
  SetValues();
}

void PlayTimePopup::Exit() {
  const std::shared_ptr<PlayTimePopupParams> params = _playTimePopupParams;
  // Listening stops before the closed handler runs, so neither a timer update nor another press
  // gets in while the popup closes.
  StopListening();
  if (params != nullptr && params->ClosedHandler) params->ClosedHandler(true);
  TogglePlayerMovement(true);
  // The manager closes the popup when this view is its active one. Otherwise the view closes
  // itself, so that another popup isn't closed in its place.
  if (PopupManager* popups = Nav::Popup(); popups != nullptr && popups->ActivePopupView() == this)
    popups->Close();
  else
    Close();
}

// Can be called repeatedly: Exit calls it first, and OnClosed again for closings that didn't come
// through Exit.
void PlayTimePopup::StopListening() {
  _timer.Disconnect();
  _claimClick.Disconnect();
  _claimTicketClick.Disconnect();
  _exitClick.Disconnect();
  _useClick.Disconnect();
}

void PlayTimePopup::OnClosed() {
  StopListening();
  // The display's touch blocker goes back to how the popup found it.
  if (RaycastPreventer* blocker = _raycastPreventer.Get())
    blocker->GetGameObject().SetActive(_backgroundObjectRaycastStatus);
  // Movement is given back only if parameters were accepted, as only then did this popup take it
  // away. The test must come before the member is cleared.
  if (_playTimePopupParams != nullptr) TogglePlayerMovement(true);
  _playTimePopupParams = nullptr;
  PopupView::OnClosed();
}

}  // namespace airport
