// The double-it offer: "You earned" a base amount, an interstitial over the popup, then claim the
// reward now or double it, which banks one more base amount and grows the next claim on a ladder.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/ui/RectTransform.h"
#include "foundation/connectivity/AdFormat.h"
#include "services/ads/AdResults.h"
#include "ui/navigation/PopupView.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace airport {

class MovingCoinAnimator;
class RemoteInt;

/// The view of "NewInterstitialPopup", which the pacing registers (navigation type Stack). The
/// number of doublings banked since the last claim is `PlayerData.DoubleRewardCounter` (n); the
/// base b is "NewInterstitialSystemBaseRewardAmount" (75) and the most doublings m
/// "newInterstitialSystemMaxAdCount" (15), both read at each use. At n >= m only the max panel and
/// its claim button show.
///
/// An opening plays the gain animation, shows the choice panel (or the max panel) and then, with
/// forced ads active, asks the pacing for an interstitial: the buttons come on when an ad finishes
/// or 2.5 s of real time later (an aborted ad, or none, delays the next interstitial by the
/// popup's "interstitialCooldown", 75 s). Claim pays the ladder of n and sets n to 0, both at the
/// first coin's arrival (so one save holds both); the popup closes when the last coin arrives.
/// Double it adds 1 to n, pays nothing and closes when its last coin arrives. Main thread only.
class NewInterstitialPopup final : public PopupView {
  ENGINE_COMPONENT(NewInterstitialPopup, "NewInterstitialPopup")

 public:
  /// The popup's content id, which the pacing registers (navigation type Stack).
  static constexpr const char* kContentType = "NewInterstitialPopup";
  /// The keyed wait for the interstitial's end.
  static constexpr const char* kCheckInterstitialKey = "_checkInterstitialKey";
  /// Real seconds the popup waits for an interstitial before it enables its buttons.
  static constexpr double kInterstitialWait = 2.5;
  /// Raised when the popup has closed through Close (an immediate close raises nothing).
  static inline engine::StaticEvent<> InterstitialPopUpClosed;

  NewInterstitialPopup();
  NewInterstitialPopup(const NewInterstitialPopup& other);
  ~NewInterstitialPopup() override;

  /// The reward after `count` doublings of `baseReward`: r = b, then for i = 0 .. count - 1
  /// r = floor(r x clamp(1.2 - 0.01 i, 1.05, 1.3) + b), in single precision.
  [[nodiscard]] static std::int32_t RewardLadder(std::int32_t baseReward, std::int32_t count);

  void Open(std::shared_ptr<ContentParams> params) override;
  /// The claim button and the max panel's claim button.
  void OnClaimButtonClicked();
  /// The double-it button.
  void OnDoubleItButtonClicked();
  /// Enables the joystick, hides the confetti camera, closes with the animation and raises
  /// InterstitialPopUpClosed.
  void Close() override;
  /// The immediate close, then the joystick back on; raises nothing.
  void ClosePopupNow() override;

  [[nodiscard]] std::int32_t GetCurrentReward() const { return _currentReward; }
  /// n x b.
  [[nodiscard]] std::int32_t GetBankedReward() const { return _doubleCount * _baseReward; }
  /// The ladder's bonus above the plain sum b x (n + 1).
  [[nodiscard]] std::int32_t GetExtraTicketAmount() const { return _currentReward - _baseReward * (_doubleCount + 1); }
  [[nodiscard]] std::int32_t DoubleCount() const { return _doubleCount; }
  /// n >= m, with m read now.
  [[nodiscard]] bool IsMaxedOut() const;
  /// The claim and double-it buttons (or the max claim button) answer.
  [[nodiscard]] bool AreButtonsEnabled() const { return _buttonsEnabled; }

  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  static void ResetStatics() { InterstitialPopUpClosed.Clear(); }

  engine::Handle<engine::Text> _bankText;
  engine::Handle<engine::Text> _extraText;
  engine::Handle<engine::Text> _gainText;
  engine::Handle<engine::Image> _gainTextBG;
  engine::Handle<engine::Slider> _slider;
  engine::Handle<engine::GameObject> _extraTicketsImage;
  float _popupScale = 1.0f;
  engine::Handle<engine::GameObject> _claimOrDoublePopUp;
  engine::Handle<engine::Text> _collectText;
  engine::Handle<engine::Text> _depositText;
  engine::Handle<engine::Button> _claimButton;
  engine::Handle<engine::Button> _depositButton;
  engine::Handle<MovingCoinAnimator> _movingCoinAnimator;
  engine::Handle<engine::RectTransform> _coinStartPosition;
  engine::Handle<engine::GameObject> _currencyElement;
  engine::Handle<MovingCoinAnimator> _depositMovingCoinAnimator;
  engine::Handle<engine::RectTransform> _depositCoinStartPosition;
  engine::Handle<engine::GameObject> _bankElement;
  engine::Handle<MovingCoinAnimator> _maxMovingCoinAnimator;
  engine::Handle<engine::RectTransform> _maxCoinStartPosition;
  engine::Handle<engine::GameObject> _maxCurrencyElement;
  engine::Handle<engine::GameObject> _maxUI;
  engine::Handle<engine::Button> _maxClaimButton;
  engine::Handle<engine::Text> _maxCollectText;

 private:
  [[nodiscard]] std::int32_t MaxCount() const;
  [[nodiscard]] RemoteInt& InterstitialCooldown();
  void ResetView();
  void WriteTexts();
  void PointCoinFlights();
  void PlayGainAnimation();
  void OnGainAnimationEnded();
  void AfterChoiceShown();
  void EnableButtons(AdFormat format, AdUserResult result);
  void SetButtonsInteractable(bool claimAndDouble, bool maxClaim);
  void ListenToButtons();
  void PayClaim();
  void CountText(const engine::Handle<engine::Text>& text, float from, float to, bool gainFormat);

  std::unique_ptr<RemoteInt> _interstitalCooldown;
  std::int32_t _previousExtraTicketAmount = 0;
  std::int32_t _doubleCount = 0;
  std::int32_t _baseReward = 0;
  std::int32_t _depositReward = 0;
  std::int32_t _bankedReward = 0;
  std::int32_t _extraTicketAmount = 0;
  std::int32_t _currentReward = 0;
  bool _buttonsEnabled = false;
  bool _listeningToAd = false;
  bool _claimPaid = false;
  engine::ScopedConnection _claimClick;
  engine::ScopedConnection _depositClick;
  engine::ScopedConnection _maxClaimClick;

  ENGINE_STATIC_RESET(NewInterstitialPopup, ResetStatics);
};

}  // namespace airport
