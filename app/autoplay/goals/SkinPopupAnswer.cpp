// The skin popup's answer: nothing to press; the player closes it (its tickets go to buildings).
#include <memory>

#include "app/autoplay/GoalRule.h"
#include "app/autoplay/GoalTable.h"
#include "app/autoplay/PopupAnswer.h"
#include "progression/rewards/SkinPopup.h"

namespace airport_app {

namespace {

class SkinPopupAnswer final : public PopupAnswer {
 public:
  bool Takes(const airport::PopupView& popup) const override {
    return dynamic_cast<const airport::SkinPopup*>(&popup) != nullptr;
  }
  bool Step(GoalContext& /*ctx*/, airport::PopupView& /*popup*/) override { return false; }
};

}  // namespace

std::unique_ptr<PopupAnswer> MakeSkinPopupAnswer() { return std::make_unique<SkinPopupAnswer>(); }

}  // namespace airport_app
