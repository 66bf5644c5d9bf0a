// The stray pet's adoption popup: adopt it (a token when there is one, else the video); a video
// that does not come leaves the offer, once its decline buttons have grown, through no thanks.
#include <memory>
#include <string>

#include "app/autoplay/GoalRule.h"
#include "app/autoplay/GoalTable.h"
#include "app/autoplay/PopupAnswer.h"
#include "engine/ui/Button.h"
#include "ui/feedback/AdoptPetPopup.h"

namespace airport_app {

namespace {

constexpr double kVideoWait = 10.0;  // game seconds after the press before a missing video counts as refused

class AdoptPetAnswer final : public PopupAnswer {
 public:
  bool Takes(const airport::PopupView& popup) const override {
    return dynamic_cast<const airport::AdoptPetPopup*>(&popup) != nullptr;
  }

  bool Step(GoalContext& ctx, airport::PopupView& view) override {
    auto& popup = static_cast<airport::AdoptPetPopup&>(view);
    // The popup closes by itself once answered.
    if (!popup.IsOffering()) return true;
    if (popup.Params.get() != _offer) {
      _offer = popup.Params.get();
      _pressedAt = -1;
    }
    engine::Button* adopt = popup._okButton.Get();
    if (_pressedAt < 0) {
      if (adopt == nullptr || !adopt->Click()) return true;  // still opening
      _pressedAt = ctx.Now();
      ctx.Trace(std::string("autoplay: pet: adopt for ") + (popup.IsTokenOffer() ? "a token" : "a video"));
      return true;
    }
    if (ctx.Now() - _pressedAt < kVideoWait || !popup.IsDeclineOpen()) return true;
    if (engine::Button* no = popup._noThanksButton.Get(); no != nullptr && no->Click())
      ctx.Trace("autoplay: pet: no video came, no thanks");
    return true;
  }

 private:
  const void* _offer = nullptr;
  double _pressedAt = -1;
};

}  // namespace

std::unique_ptr<PopupAnswer> MakeAdoptPetAnswer() { return std::make_unique<AdoptPetAnswer>(); }

}  // namespace airport_app
