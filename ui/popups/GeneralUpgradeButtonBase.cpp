/*
 * Turns an evaluation of prices and balance into one visible button state, and a click into a
 * purchase. A derived button calls EvaluateInOrder or a Show method, which sets the faces, flags
 * and recorded prices together, and BindClicks to route its clicks. Click then follows the flags,
 * not the state, to choose token, video or tickets. A purchase attempt raises the click events,
 * calls Buy and ends in AfterPurchase, where the derived class evaluates again. The video route
 * has two halves: StartVideo subscribes to the result, and OnAdResulted finishes the purchase.
 */
#include "ui/popups/GeneralUpgradeButtonBase.h"

#include <utility>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "playerdata/GameConfig.h"
#include "progression/pacing/InterstitialManager.h"
#include "progression/rewards/RewardedTokenManager.h"
#include "ui/rewarded/RewardedButtonBehaviour.h"

namespace airport {

// Only the content handles are copied. Listeners, flags, prices, the badge's button and the
// remembered price position start at their defaults, so a copy needs its own Awake and set-up
// before it takes clicks.
GeneralUpgradeButtonBase::GeneralUpgradeButtonBase(const GeneralUpgradeButtonBase& other)
    : engine::Component(other),
      _button(other._button),
      _buttonImage(other._buttonImage),
      _upgradeImage(other._upgradeImage),
      _plusIcon(other._plusIcon),
      _upgradeName(other._upgradeName),
      _upgradeCost(other._upgradeCost),
      _upgradeLevel(other._upgradeLevel),
      _moneyIcon(other._moneyIcon),
      _grayPanel(other._grayPanel),
      rewardedButtonBehaviour(other.rewardedButtonBehaviour),
      _discountText(other._discountText),
      RewardedTokenButton(other.RewardedTokenButton),
      RewardedButton(other.RewardedButton),
      PriceButton(other.PriceButton),
      _discountImage(other._discountImage) {}

void GeneralUpgradeButtonBase::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_button", _button);
  engine::Field(v, "_buttonImage", _buttonImage);
  engine::Field(v, "_upgradeImage", _upgradeImage);
  engine::Field(v, "_plusIcon", _plusIcon);
  engine::Field(v, "_upgradeName", _upgradeName);
  engine::Field(v, "_upgradeCost", _upgradeCost);
  engine::Field(v, "_upgradeLevel", _upgradeLevel);
  engine::Field(v, "_moneyIcon", _moneyIcon);
  engine::Field(v, "_grayPanel", _grayPanel);
  engine::Field(v, "rewardedButtonBehaviour", rewardedButtonBehaviour);
  engine::Field(v, "_discountText", _discountText);
  engine::Field(v, "RewardedTokenButton", RewardedTokenButton);
  engine::Field(v, "RewardedButton", RewardedButton);
  engine::Field(v, "PriceButton", PriceButton);
  engine::Field(v, "_discountImage", _discountImage);
}

// Has to run before the first evaluation: ShowMax moves the price line to x 0, and a position read
// after that would make ResetPriceLine restore the wrong place.
void GeneralUpgradeButtonBase::Awake() {
  _isNewRewardedSystem = GameConfig::NewRewardedSystem();
  if (const engine::Text* cost = _upgradeCost.Get()) _costInitialPos = cost->GetTransform().LocalPosition();
  if (const engine::GameObject* badge = _discountImage.Get()) _discountButton = badge->GetComponent<engine::Button>();
}

void GeneralUpgradeButtonBase::Start() {
  // A button that cannot be clicked keeps its colour: the grey cover shows the state.
  if (engine::Button* button = _button.Get()) {
    engine::ColorBlock colors = button->Colors();
    colors.disabledColor.a = 1;
    button->SetColors(colors);
  }
}

engine::Button* GeneralUpgradeButtonBase::MainButton() const { return _button.Get(); }

engine::Button* GeneralUpgradeButtonBase::DiscountButton() const { return _discountButton.Get(); }

bool GeneralUpgradeButtonBase::HasRewardedTokens() { return RewardedTokenManager::Amount() > 0; }

void GeneralUpgradeButtonBase::SetShown(const engine::Handle<engine::GameObject>& go, bool shown) const {
  if (engine::GameObject* object = go.Get()) object->SetActive(shown);
}

void GeneralUpgradeButtonBase::SetBadge(bool shown) const { SetShown(_discountImage, shown); }

void GeneralUpgradeButtonBase::SetText(const engine::Handle<engine::Text>& text, const std::string& value) const {
  if (engine::Text* t = text.Get()) t->SetText(value);
}

void GeneralUpgradeButtonBase::SetSprite(const engine::Handle<engine::Image>& image, const std::string& sprite) const {
  if (engine::Image* i = image.Get()) i->SetSprite(sprite);
}

void GeneralUpgradeButtonBase::SetMoneyIcon(bool shown) const {
  if (const engine::Image* icon = _moneyIcon.Get()) icon->GetGameObject().SetActive(shown);
}

void GeneralUpgradeButtonBase::ConvertToRewardedButton(bool enabled, std::int32_t discountCost) {
  // This branch leaves the token flag alone, and Click tests that flag first, so it must already
  // be false for the video to be used. For an offer of 600 the badge reads "600$", the price face
  // shows and a click starts the video.
  if (discountCost != 0) {
    SetText(_discountText, std::to_string(discountCost) + "$");
    SetShown(RewardedButton, !enabled);
    SetShown(PriceButton, enabled);
    IsRewardedButtonActive = enabled;
    return;
  }
  // Read once so that the faces and both flags agree. When enabled with 2 tokens held, a click
  // pays with a token; with 0 it starts the video.
  const bool tokens = HasRewardedTokens();
  SetShown(RewardedTokenButton, enabled && tokens);
  SetShown(RewardedButton, enabled && !tokens);
  SetShown(PriceButton, !enabled);
  IsRewardedButtonActive = enabled && !tokens;
  IsRewardedTokenButtonActive = enabled && tokens;
}

void GeneralUpgradeButtonBase::ToggleActive(bool status) {
  if (engine::Button* button = _button.Get()) button->SetInteractable(status);
  const engine::Color tint{1, 1, 1, status ? 1.0f : 0.5f};
  if (engine::Image* image = _upgradeImage.Get()) image->SetColor(tint);
  if (engine::Image* icon = _plusIcon.Get()) icon->SetColor(tint);
  SetShown(_grayPanel, !status);
}

void GeneralUpgradeButtonBase::CheckInterstitialAds() {
  if (InterstitialManager* pacing = InterstitialManager::Instance()) pacing->CheckInterstitialAds();
}

void GeneralUpgradeButtonBase::ResetPriceLine() {
  if (engine::Text* cost = _upgradeCost.Get()) {
    cost->GetTransform().SetLocalPosition(_costInitialPos);
    cost->SetAlignment(engine::TextAlignment::Center);
  }
}

void GeneralUpgradeButtonBase::ShowMax(const std::string& levelLine) {
  ConvertToRewardedButton(false, 0);
  SetText(_upgradeCost, "MAX");
  SetText(_upgradeLevel, levelLine);
  SetMoneyIcon(false);
  if (engine::Text* cost = _upgradeCost.Get()) {
    cost->SetAlignment(engine::TextAlignment::Center);
    engine::Vector3 at = cost->GetTransform().LocalPosition();
    // Only x changes: a line at (24, -10) moves to (0, -10).
    at.x = 0;
    cost->GetTransform().SetLocalPosition(at);
  }
  SetBadge(false);
  ToggleActive(false);
  _state = ButtonState::Max;
  _price = 0;
  _discountPrice = 0;
}

void GeneralUpgradeButtonBase::ShowPrice(std::int32_t price) {
  SetBadge(false);
  ConvertToRewardedButton(false, 0);
  ToggleActive(true);
  _state = ButtonState::Price;
  _price = price;
  _discountPrice = 0;
}

void GeneralUpgradeButtonBase::ShowDiscountOffer(std::int32_t price, std::int32_t discountPrice) {
  _usedDiscount = true;
  // WalkDiscountChain reads this flag after the evaluation and hands it to the next button, which
  // then makes no offer.
  CancelDiscount = true;
  SetBadge(true);
  ConvertToRewardedButton(true, discountPrice);
  ToggleActive(false);
  _state = ButtonState::DiscountOffer;
  _price = price;
  _discountPrice = discountPrice;
}

void GeneralUpgradeButtonBase::ShowInactive(std::int32_t price) {
  SetBadge(false);
  ConvertToRewardedButton(false, 0);
  ToggleActive(false);
  _state = ButtonState::Inactive;
  _price = price;
  _discountPrice = 0;
}

void GeneralUpgradeButtonBase::ShowRewardedFaces(std::int32_t price) {
  SetBadge(false);
  ConvertToRewardedButton(true, 0);
  ToggleActive(true);
  // Depends on the flag ConvertToRewardedButton has just set, so the state is chosen after that
  // call.
  _state = IsRewardedTokenButtonActive ? ButtonState::Token : ButtonState::WatchAd;
  _price = price;
  _discountPrice = 0;
}

// CancelDiscount must already be set for this button. With price 1000, discount 600 and a balance
// of 700 under the new system, the offer shows unless an earlier button made one; then this button
// is inactive and the flag stays true for those after it.
void GeneralUpgradeButtonBase::EvaluateInOrder(bool max, const std::string& maxLevelLine, const Prices& prices) {
  const std::int32_t price = prices.price;
  // Cleared first because ShowDiscountOffer only ever sets it; a stale true would mark a later
  // video purchase as discounted.
  _usedDiscount = false;
  if (max) {
    ShowMax(maxLevelLine);
  } else if (prices.affordable) {
    ShowPrice(price);
  } else if (!_isNewRewardedSystem) {
    ShowRewardedFaces(price);
  } else if (prices.discountAffordable && !CancelDiscount) {
    ShowDiscountOffer(price, prices.discount);
  } else {
    ShowInactive(price);
  }
}

void GeneralUpgradeButtonBase::BindClicks(std::function<void()> onClick) {
  _mainClick.Disconnect();
  _badgeClick.Disconnect();
  // The callback is copied here and moved only into the badge's listener; moving it sooner would
  // leave the badge with an empty one.
  if (engine::Button* button = _button.Get()) _mainClick = button->OnClick.Add(*this, onClick);
  if (engine::Button* badge = _discountButton.Get()) _badgeClick = badge->OnClick.Add(*this, std::move(onClick));
}

void GeneralUpgradeButtonBase::RaiseClickEvents(PaidWith way) {
  (void)way;
  OnUpgradeButtonClicked.Raise();
}

void GeneralUpgradeButtonBase::Click() {
  if (ClickIgnored()) return;
  if (IsRewardedTokenButtonActive) {
    TokenPurchase();
    return;
  }
  // The watch-ad face and the discount offer buy only through the video.
  if (IsRewardedButtonActive) {
    StartVideo();
    return;
  }
  // The events go out before Buy, so listeners also hear of attempts that then fail. The
  // interstitial check below follows ticket purchases only, as the token and video routes return
  // earlier.
  RaiseClickEvents(PaidWith::Tickets);
  AfterPurchase(Buy(PaidWith::Tickets));
  CheckInterstitialAds();
}

void GeneralUpgradeButtonBase::StartVideo() {
  RewardedButtonBehaviour* flow = rewardedButtonBehaviour.Get();
  if (flow == nullptr) {
    GetWorld().GetLog().Warning(GetGameObject().Name() + ": no rewarded-video flow; the offer is not bought");
    return;
  }
  // The flow may answer after the popup is gone, so the callback holds handles and gives up when
  // either no longer resolves.
  engine::Handle<GeneralUpgradeButtonBase> self(this);
  engine::Handle<RewardedButtonBehaviour> flowHandle(flow);
  flow->StartRewarded(
      [self, flowHandle](bool connected) {
        GeneralUpgradeButtonBase* button = self.Get();
        RewardedButtonBehaviour* behaviour = flowHandle.Get();
        if (button == nullptr || behaviour == nullptr) return;
        // Remembered as the video begins, because a refresh while it plays can change
        // _usedDiscount before Buy runs.
        button->_lastUpgradeDiscount = button->_usedDiscount;
        if (connected) button->_adResult = behaviour->AdResulted.Add(*button, &GeneralUpgradeButtonBase::OnAdResulted);
      },
      "");
}

void GeneralUpgradeButtonBase::OnAdResulted(bool watched) {
  // Dropped first so that one subscription serves one video. An unwatched video raises no events
  // and causes no refresh, leaving the offer as it was.
  _adResult.Disconnect();
  if (!watched) return;
  RaiseClickEvents(PaidWith::Video);
  AfterPurchase(Buy(PaidWith::Video));
}

void GeneralUpgradeButtonBase::TokenPurchase() {
  RaiseClickEvents(PaidWith::Token);
  const bool bought = Buy(PaidWith::Token);
  // Spent before AfterPurchase so that its refresh counts the tokens left: once the last is gone,
  // the watch-ad face can replace the token face.
  if (bought) RewardedTokenManager::SpendTicket(1);
  AfterPurchase(bought);
}

}  // namespace airport
