// The daily calendar's answer: collect the day that is ready, then close it as any popup; a
// calendar with nothing ready is only closed.
#include <memory>
#include <string>

#include "app/autoplay/GoalRule.h"
#include "app/autoplay/GoalTable.h"
#include "app/autoplay/PopupAnswer.h"
#include "engine/ui/Button.h"
#include "progression/rewards/DailyPopUpUIElement.h"
#include "progression/rewards/DailyRewardedPopUp.h"

namespace airport_app {

namespace {

class CalendarAnswer final : public PopupAnswer {
 public:
  bool Takes(const airport::PopupView& popup) const override {
    return dynamic_cast<const airport::DailyRewardedPopUp*>(&popup) != nullptr;
  }

  bool Step(GoalContext& ctx, airport::PopupView& popup) override {
    airport::DailyPopUpUIElement* cell = static_cast<airport::DailyRewardedPopUp&>(popup).ActiveCell();
    engine::Button* button = cell != nullptr ? cell->_button.Get() : nullptr;
    if (button == nullptr || !button->Click()) return false;
    ctx.Trace("autoplay: " + std::to_string(static_cast<long long>(ctx.Now())) + " s calendar: day " +
              std::to_string(cell->GetDayID()) + " collected");
    return true;
  }
};

}  // namespace

std::unique_ptr<PopupAnswer> MakeCalendarAnswer() { return std::make_unique<CalendarAnswer>(); }

}  // namespace airport_app
