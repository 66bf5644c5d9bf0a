// The day offer popup: closes an in-game day with its flights and check-in passengers, and offers a
// quarter of the airport's reference price times the multiplier gauge for a video or a token.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "ui/navigation/PopupView.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace airport {

class MultiplyElement;
class RemoteInt;
class RewardedButtonBehaviour;
struct NewInterstitialDaySystemPopupParams;

/// The view of "NewInterstitialDaySystemPopup". The ticket count is the reference price / 4
/// (integer division); while the popup shows, the reward text is floor(multiplier under the
/// gauge's arrow x ticket count). The reward button spends a rewarded token when the player holds
/// one and pays at once with the multiplier under the arrow at the tap, else asks for a rewarded
/// video with the gauge held: a watched video pays, a failed one restarts the gauge and the popup
/// stays; either way the next interstitial waits the popup's "interstitialCooldown" (75 s). The
/// next-day button shows an interstitial when one is loaded and forced ads are active, else
/// delays interstitials by the same time; both close. Close advances the day and resets the day's
/// counts; the immediate close does neither. Main thread only.
class NewInterstitialDaySystemPopup final : public PopupView {
  ENGINE_COMPONENT(NewInterstitialDaySystemPopup, "NewInterstitialDaySystemPopup")

 public:
  /// The popup's content id.
  static constexpr const char* kContentType = "NewInterstitialDaySystemPopup";
  /// Raised when the popup has closed through Close (an immediate close raises nothing).
  static inline engine::StaticEvent<> InterstitialPopUpClosed;

  NewInterstitialDaySystemPopup();
  NewInterstitialDaySystemPopup(const NewInterstitialDaySystemPopup& other);
  ~NewInterstitialDaySystemPopup() override;

  void Open(std::shared_ptr<ContentParams> params) override;
  /// The next-day button off, InterstitialPopUpClosed, `PlayerData.Day` + 1, the joystick on, the
  /// day's counts reset, then the view's animated close.
  void Close() override;
  /// The immediate close and the joystick on; the day stays and nothing is raised.
  void ClosePopupNow() override;
  void OnRewardedButtonClicked();
  void OnRewardedTokenButtonClicked();
  void OnNextDayButtonClicked();
  void OnAdResulted(bool success);

  /// A quarter of the reference price (integer division).
  [[nodiscard]] static std::int32_t TicketCountFor(std::int32_t referencePrice) { return referencePrice / 4; }
  /// floor(multiplier x ticket count), in single precision.
  [[nodiscard]] static std::int32_t RewardFor(float multiplier, std::int32_t ticketCount);

  [[nodiscard]] std::int32_t TicketCount() const { return _ticketCount; }
  /// floor(multiplier under the arrow x ticket count): what the reward button pays now.
  [[nodiscard]] std::int32_t RewardNow() const;

  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

  static void ResetStatics() { InterstitialPopUpClosed.Clear(); }

  engine::Handle<engine::Text> _flightCountText;
  engine::Handle<engine::Text> _passengerCountText;
  engine::Handle<engine::Text> _ticketCountText;
  engine::Handle<engine::Text> _dayText;
  engine::Handle<engine::Text> _rewardedTicketCountText;
  engine::Handle<RewardedButtonBehaviour> rewardedButtonBehaviour;
  engine::Handle<MultiplyElement> _multiplyElement;
  engine::Handle<engine::Button> _nextDayButton;
  engine::Handle<engine::Image> _ticketImage;
  engine::Handle<engine::Image> _tokenImage;

 private:
  [[nodiscard]] RemoteInt& InterstitialCooldown();
  void DelayInterstitials();
  void Pay();
  void ListenToButtons();
  void StopListening();

  std::unique_ptr<RemoteInt> _interstitalCooldown;
  std::shared_ptr<NewInterstitialDaySystemPopupParams> _popupParams;
  std::int32_t _ticketCount = 0;
  float _multiplierCoefficient = 1.0f;
  std::int32_t _shownReward = -1;
  engine::ScopedConnection _rewardedClick;
  engine::ScopedConnection _nextDayClick;
  engine::ScopedConnection _adResult;

  ENGINE_STATIC_RESET(NewInterstitialDaySystemPopup, ResetStatics);
};

}  // namespace airport
