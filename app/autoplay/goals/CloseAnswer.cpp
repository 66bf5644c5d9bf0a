// The settings and store popups' answer, and the buy-airport popup's that stops the plane over a
// world airport: close them (through their close button once it shows), even where they leave the
// touch area free.
#include <memory>

#include "app/autoplay/GoalTable.h"
#include "app/autoplay/PopupAnswer.h"
#include "ui/navigation/GameContentTypes.h"
#include "ui/navigation/PopupView.h"

namespace airport_app {

namespace {

constexpr const char* kBuyAirportPopup = "BuyAirPortPopup";

class CloseAnswer final : public PopupAnswer {
 public:
  bool Takes(const airport::PopupView& popup) const override {
    return popup.ContentType == airport::GameContentTypes::SettingsPopup ||
           popup.ContentType == airport::GameContentTypes::StorePopup || popup.ContentType == kBuyAirportPopup;
  }
  bool Step(GoalContext& /*ctx*/, airport::PopupView& /*popup*/) override { return false; }
};

}  // namespace

std::unique_ptr<PopupAnswer> MakeCloseAnswer() { return std::make_unique<CloseAnswer>(); }

}  // namespace airport_app
