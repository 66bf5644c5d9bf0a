// The double-it popup's answer: claim the reward once the buttons come on; the popup is the
// answer's until it has closed.
#include <memory>
#include <string>

#include "app/autoplay/GoalRule.h"
#include "app/autoplay/GoalTable.h"
#include "app/autoplay/PopupAnswer.h"
#include "engine/ui/Button.h"
#include "progression/pacing/NewInterstitialPopup.h"

namespace airport_app {

namespace {

class DoubleItAnswer final : public PopupAnswer {
 public:
  bool Takes(const airport::PopupView& popup) const override {
    return dynamic_cast<const airport::NewInterstitialPopup*>(&popup) != nullptr;
  }

  bool Step(GoalContext& ctx, airport::PopupView& popup) override {
    auto& offer = static_cast<airport::NewInterstitialPopup&>(popup);
    if (!offer.AreButtonsEnabled()) return true;
    engine::Button* claim = offer.IsMaxedOut() ? offer._maxClaimButton.Get() : offer._claimButton.Get();
    if (claim == nullptr || !claim->IsInteractable()) return true;
    ctx.Trace("autoplay: " + std::to_string(static_cast<long long>(ctx.Now())) + " s double-it: claims " +
              std::to_string(offer.GetCurrentReward()));
    (void)claim->Click();
    return true;
  }
};

}  // namespace

std::unique_ptr<PopupAnswer> MakeDoubleItAnswer() { return std::make_unique<DoubleItAnswer>(); }

}  // namespace airport_app
