// The shared part of every hire and upgrade button of the upgrade popups: its faces, the state it
// chose, and its three ways of paying (tickets, a rewarded video, a rewarded token).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Vector.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace airport {

class RewardedButtonBehaviour;

/// A button of an upgrade popup. Each set-up or refresh chooses one state, and the faces follow
/// it: exactly one of the price, watch-ad and token faces shows, and the discount badge only with
/// the discount offer. A click buys the way the state offers: with tickets at the full price, with
/// a rewarded video (at the discount price in the discount offer, free on the watch-ad face), or
/// with one rewarded token (free). Every purchase attempt raises OnUpgradeButtonClicked; after it
/// the button and its popup evaluate again.
///
/// A discount offer is bought only through its video, at the discount price: the badge's click
/// never also makes a ticket purchase. A token is spent only when its purchase went through.
class GeneralUpgradeButtonBase : public engine::Component {
 public:
  /// What the button offers after its last evaluation.
  enum class ButtonState : std::uint8_t { Max, Price, DiscountOffer, WatchAd, Token, Inactive };

  /// Raised on every purchase attempt of any button: a price click, a token click, a watched video.
  static inline engine::StaticEvent<> OnUpgradeButtonClicked;
  static void ResetStatics() { OnUpgradeButtonClicked.Clear(); }

  /// The face switch. With a discount cost other than 0: the badge text becomes the cost followed
  /// by "$", the price face shows when `enabled` and the watch-ad face otherwise, and a click pays
  /// with a video exactly when `enabled` (the token face and flag stay). With 0: the token face when
  /// `enabled` and tokens are held, the watch-ad face when `enabled` and none are, the price face
  /// otherwise, and a click pays with the token or the video accordingly.
  void ConvertToRewardedButton(bool enabled, std::int32_t discountCost);
  /// The main button takes clicks exactly when `status`; the picture and the plus icon are opaque
  /// white when active and half transparent when not; the grey cover shows while inactive.
  void ToggleActive(bool status);
  /// Lets the interstitial pacing follow a player's purchase.
  void CheckInterstitialAds();
  /// The price line becomes `costText`; upgrade buttons also write the level line.
  virtual void UpdateButtonElements(const std::string& costText, const std::string& amountText) = 0;

  [[nodiscard]] ButtonState State() const { return _state; }
  /// The full price the last evaluation found (0 when it showed MAX).
  [[nodiscard]] std::int32_t Price() const { return _price; }
  /// The discount price the offer shows (0 without the offer).
  [[nodiscard]] std::int32_t DiscountPrice() const { return _discountPrice; }
  /// The main button and the discount badge's button; null when the content has none.
  [[nodiscard]] engine::Button* MainButton() const;
  [[nodiscard]] engine::Button* DiscountButton() const;
  [[nodiscard]] bool UsedDiscount() const { return _usedDiscount; }
  /// The player holds at least one rewarded token.
  [[nodiscard]] static bool HasRewardedTokens();

  void Awake() override;
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::Button> _button;
  engine::Handle<engine::Image> _buttonImage;
  /// May be absent.
  engine::Handle<engine::Image> _upgradeImage;
  /// May be absent.
  engine::Handle<engine::Image> _plusIcon;
  engine::Handle<engine::Text> _upgradeName;
  engine::Handle<engine::Text> _upgradeCost;
  engine::Handle<engine::Text> _upgradeLevel;
  engine::Handle<engine::Image> _moneyIcon;
  /// May be absent: shown while the button is inactive.
  engine::Handle<engine::GameObject> _grayPanel;
  engine::Handle<RewardedButtonBehaviour> rewardedButtonBehaviour;
  engine::Handle<engine::Text> _discountText;
  engine::Handle<engine::GameObject> RewardedTokenButton;
  engine::Handle<engine::GameObject> RewardedButton;
  engine::Handle<engine::GameObject> PriceButton;
  /// The discount badge; its own button is looked up on it when the button is created.
  engine::Handle<engine::GameObject> _discountImage;

  /// A click pays with a rewarded video.
  bool IsRewardedButtonActive = false;
  /// A click pays with one rewarded token.
  bool IsRewardedTokenButtonActive = false;
  /// Set by the popup before each evaluation: this button or one before it shows the discount offer.
  bool CancelDiscount = false;

 protected:
  GeneralUpgradeButtonBase() = default;
  GeneralUpgradeButtonBase(const GeneralUpgradeButtonBase& other);

  enum class PaidWith : std::uint8_t { Tickets, Video, Token };

  /// The full price P, the discount price D and whether the balance covers each.
  struct Prices {
    std::int32_t price = 0;
    std::int32_t discount = 0;
    bool affordable = false;
    bool discountAffordable = false;
  };

  /// MAX: faces reset, price line "MAX" at local x 0, `levelLine` on the level line, no ticket icon,
  /// no badge, inactive.
  void ShowMax(const std::string& levelLine);
  /// The full price: no badge, price face, active.
  void ShowPrice(std::int32_t price);
  /// The discount offer: the flags and the badge on, the price face with the discount price on the
  /// badge, the main button inactive (the badge takes the click).
  void ShowDiscountOffer(std::int32_t price, std::int32_t discountPrice);
  /// Nothing to buy now: no badge, price face, inactive.
  void ShowInactive(std::int32_t price);
  /// The old rewarded system: no badge, the token or watch-ad face, active.
  void ShowRewardedFaces(std::int32_t price);
  /// The order of upgrade buttons and of the restaurant and store hire buttons: MAX; the price
  /// when affordable; then with the new rewarded system the discount offer when the discount price
  /// is affordable and no earlier button offers one, else inactive; with the old one the rewarded
  /// faces.
  void EvaluateInOrder(bool max, const std::string& maxLevelLine, const Prices& prices);
  /// The price line back where it was when the button was created, centred.
  void ResetPriceLine();
  void SetText(const engine::Handle<engine::Text>& text, const std::string& value) const;
  void SetSprite(const engine::Handle<engine::Image>& image, const std::string& sprite) const;
  void SetMoneyIcon(bool shown) const;
  /// Both the main button and the badge call `onClick`; listeners of earlier set-ups are dropped.
  void BindClicks(std::function<void()> onClick);
  /// A click, once the family kept its parameters.
  void Click();

  /// A click that must be ignored (a restaurant or store hire with no role to hire).
  [[nodiscard]] virtual bool ClickIgnored() const { return false; }
  /// The purchase: with tickets at the full price; after a watched video (paying the discount
  /// price when the offer was in use, else nothing); with a token (nothing). True when it went
  /// through.
  virtual bool Buy(PaidWith way) = 0;
  /// The click events of a purchase attempt; by default OnUpgradeButtonClicked alone.
  virtual void RaiseClickEvents(PaidWith way);
  /// After a purchase attempt: the button's own refresh, then its popup's walk over every button.
  virtual void AfterPurchase(bool bought) = 0;

  bool _usedDiscount = false;
  /// Whether the discount offer was in use when the last video was started.
  bool _lastUpgradeDiscount = false;
  /// `GameConfig.NewRewardedSystem`, read when the button is created.
  bool _isNewRewardedSystem = false;
  std::string _valuePrefix;
  engine::Vector3 _costInitialPos;

 private:
  void StartVideo();
  void TokenPurchase();
  void OnAdResulted(bool watched);
  void SetShown(const engine::Handle<engine::GameObject>& go, bool shown) const;
  void SetBadge(bool shown) const;

  engine::Handle<engine::Button> _discountButton;
  ButtonState _state = ButtonState::Inactive;
  std::int32_t _price = 0;
  std::int32_t _discountPrice = 0;
  engine::ScopedConnection _mainClick;
  engine::ScopedConnection _badgeClick;
  engine::ScopedConnection _adResult;

  ENGINE_STATIC_RESET(GeneralUpgradeButtonBase, ResetStatics);
};

/// The discount chain of a popup's walk: before each button in list order its CancelDiscount is
/// set to the flag the previous button ended with (false for the first), then `visit` lets it
/// evaluate. So only the first button that qualifies offers the discount. Absent buttons are
/// skipped.
template <class Button, class Visit>
void WalkDiscountChain(const std::vector<engine::Handle<Button>>& buttons, Visit&& visit) {
  bool cancel = false;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    Button* button = buttons[i].Get();
    if (button == nullptr) continue;
    button->CancelDiscount = cancel;
    visit(*button, i);
    cancel = button->CancelDiscount;
  }
}

}  // namespace airport
