// The welcome-back popup's answer: once it has opened, collect every row that has its amount
// waiting through the row's collect button, one a tick; never travel.
#include <memory>
#include <string>

#include "app/autoplay/GoalRule.h"
#include "app/autoplay/GoalTable.h"
#include "app/autoplay/PopupAnswer.h"
#include "engine/ui/Button.h"
#include "ui/navigation/GameContentTypes.h"
#include "ui/popups/WelcomeBackPopUp.h"
#include "ui/popups/WelcomeBackPopUpAirport.h"

namespace airport_app {

namespace {

class WelcomeBackAnswer final : public PopupAnswer {
 public:
  bool Takes(const airport::PopupView& popup) const override {
    return popup.ContentType == airport::GameContentTypes::WelcomeBackPopUp &&
           dynamic_cast<const airport::WelcomeBackPopUp*>(&popup) != nullptr;
  }

  bool Step(GoalContext& ctx, airport::PopupView& popup) override {
    // Read once it has opened (its close button shows then).
    if (!popup.CloseButtonShown()) return true;
    for (const auto& handle : static_cast<airport::WelcomeBackPopUp&>(popup)._airports) {
      airport::WelcomeBackPopUpAirport* row = handle.Get();
      engine::Button* collect = row != nullptr ? row->_collectButton.Get() : nullptr;
      if (collect == nullptr || !collect->GetGameObject().ActiveInHierarchy() || !collect->IsInteractable()) continue;
      const std::int32_t amount = row->PassiveRevenue();
      if (!collect->Click()) continue;
      ctx.Trace("autoplay: welcome back: collected " + std::to_string(amount) + " of " + row->_airportData.Name);
      return true;
    }
    return false;
  }
};

}  // namespace

std::unique_ptr<PopupAnswer> MakeWelcomeBackAnswer() { return std::make_unique<WelcomeBackAnswer>(); }

}  // namespace airport_app
