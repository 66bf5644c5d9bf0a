// The day popup's answer: the reward button (a token or a video); when no reward comes of it for a
// while (no video to show), the next day. The popup is the answer's until it has closed.
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay/GoalRule.h"
#include "app/autoplay/GoalTable.h"
#include "app/autoplay/PopupAnswer.h"
#include "engine/ui/Button.h"
#include "progression/pacing/NewInterstitialDaySystemPopup.h"
#include "ui/rewarded/RewardedButtonBehaviour.h"

namespace airport_app {

namespace {

constexpr double kGiveUpAfter = 20.0;  // game seconds from the tap to the next day

std::string Seconds(const GoalContext& ctx) { return std::to_string(static_cast<long long>(ctx.Now())) + " s "; }

class DayPopupAnswer final : public PopupAnswer {
 public:
  bool Takes(const airport::PopupView& popup) const override {
    return dynamic_cast<const airport::NewInterstitialDaySystemPopup*>(&popup) != nullptr;
  }

  bool Step(GoalContext& ctx, airport::PopupView& popup) override {
    auto& day = static_cast<airport::NewInterstitialDaySystemPopup&>(popup);
    // Each opening has params of its own.
    if (day.Params.get() != _opening) {
      _opening = day.Params.get();
      _tappedAt.reset();
    }
    const airport::RewardedButtonBehaviour* flow = day.rewardedButtonBehaviour.Get();
    if (flow != nullptr && flow->IsAttemptRunning()) return true;
    engine::Button* reward = flow != nullptr ? flow->RewardedButton() : nullptr;
    if (!_tappedAt && reward != nullptr && reward->IsInteractable()) {
      _tappedAt = ctx.Now();
      ctx.Trace("autoplay: " + Seconds(ctx) + "day popup: the reward button");
      (void)reward->Click();
      return true;
    }
    if (_tappedAt && ctx.Now() - *_tappedAt < kGiveUpAfter) return true;
    engine::Button* next = day._nextDayButton.Get();
    if (next == nullptr || !next->IsInteractable()) return true;
    ctx.Trace("autoplay: " + Seconds(ctx) + "day popup: next day");
    (void)next->Click();
    return true;
  }

 private:
  const void* _opening = nullptr;
  std::optional<double> _tappedAt;
};

}  // namespace

std::unique_ptr<PopupAnswer> MakeDayPopupAnswer() { return std::make_unique<DayPopupAnswer>(); }

}  // namespace airport_app
