// The heads-up display element of the profit boost: the offer, the running timer and its fill.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace airport {

class RewardedButtonBehaviour;

/// Shows what the boost service tells it; a press on the offer activates the boost with a token
/// when the player holds one, else with a watched rewarded video. Every view and text is level
/// content and may be absent (headless state is kept all the same).
class RewardedProfitElement final : public engine::Component {
  ENGINE_COMPONENT(RewardedProfitElement, "RewardedProfitElement")

 public:
  /// Raised when the player activated the boost from the offer (token spent or video watched).
  static inline engine::StaticEvent<> RewardedProfitActivatedPropagation;

  /// The live element (the last one enabled); null when none.
  [[nodiscard]] static RewardedProfitElement* Find();

  /// Offer view on with "{multiplier}X" on every offer text; only with the boost switch on.
  void ShowOffer(int multiplier);
  /// Fill to 1, running view on, offer view off.
  void ShowTimer();
  /// Running view on, offer view off, fill as it is.
  void OpenTimer();
  /// Both views off, fill to 1.
  void Hide();
  /// Fill at `remainTime` / `totalTime`, running down to 0 over `remainTime` seconds of game time.
  void UpdateProfitFill(float remainTime, float totalTime);
  /// Stops the fill and sets it to 1.
  void ResetProfitFill();
  /// Enables or disables the element's canvas.
  void ToggleCanvas(bool isEnabled);
  /// The offer button's handler (a click on the rewarded flow's button while enabled).
  void OnClickOffer();

  [[nodiscard]] bool IsOfferShown() const { return _offerShown; }
  [[nodiscard]] bool IsTimerShown() const { return _timerShown; }
  [[nodiscard]] float ProfitFill() const { return _fill; }
  [[nodiscard]] bool HasRewardedTokens() const { return _hasRewardedTokens; }

  static void ResetStatics();

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  engine::Handle<RewardedButtonBehaviour> _rewardedButtonBehaviour;
  engine::Handle<engine::GameObject> _rewardedProfit;
  engine::Handle<engine::GameObject> _activatedProfit;
  engine::Handle<engine::Image> _profitFill;
  std::vector<engine::Handle<engine::Text>> _offerTexts;
  engine::Handle<engine::Canvas> _canvas;
  engine::Handle<engine::GameObject> _rewardedImage;
  engine::Handle<engine::GameObject> _rewardedTokenImage;

 private:
  void OnTokensChanged(std::int32_t amount);
  void SetViews(bool offer, bool timer);
  void SetFill(float fill);
  void OnAdResulted(bool success);

  bool _hasRewardedTokens = false;
  bool _offerShown = false;
  bool _timerShown = false;
  float _fill = 1.0f;
  engine::Tween _fillTween;
  engine::ScopedConnection _tokens;
  engine::ScopedConnection _adResult;
  engine::ScopedConnection _offerClick;

  static inline engine::Handle<RewardedProfitElement> _live;
  ENGINE_STATIC_RESET(RewardedProfitElement, ResetStatics);
};

}  // namespace airport
