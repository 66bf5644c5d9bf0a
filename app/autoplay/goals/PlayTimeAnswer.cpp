// The play-time popup's answer: once it has opened, claim a ready reward or put a collected one on
// (one press); a reward that still counts is left, and the popup closed.
#include <memory>
#include <string>

#include "app/autoplay/GoalRule.h"
#include "app/autoplay/GoalTable.h"
#include "app/autoplay/PopupAnswer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "progression/rewards/PlayTimePopup.h"

namespace airport_app {

namespace {

bool Pressable(const engine::Handle<engine::Button>& button) {
  const engine::Button* b = button.Get();
  return b != nullptr && b->GetGameObject().ActiveInHierarchy() && b->IsInteractable();
}

class PlayTimeAnswer final : public PopupAnswer {
 public:
  bool Takes(const airport::PopupView& popup) const override {
    return dynamic_cast<const airport::PlayTimePopup*>(&popup) != nullptr;
  }

  bool Step(GoalContext& ctx, airport::PopupView& view) override {
    // Read once it has opened (its close button shows then; a claim closes it).
    if (!view.CloseButtonShown()) return true;
    auto& popup = static_cast<airport::PlayTimePopup&>(view);
    const std::string now = "autoplay: " + std::to_string(static_cast<long long>(ctx.Now())) + " s play-time: ";
    for (const engine::Handle<engine::Button>* claim : {&popup._claimButton, &popup._claimTicketButton}) {
      if (!Pressable(*claim) || !claim->Get()->Click()) continue;
      ctx.Trace(now + "claims the reward");
      return true;
    }
    // A collected reward (or one that became ready since the count last showed) is put on once.
    if (Pressable(popup._useButton) && popup._useButton->Click()) {
      ctx.Trace(now + "puts the reward on");
      return true;
    }
    return false;
  }
};

}  // namespace

std::unique_ptr<PopupAnswer> MakePlayTimeAnswer() { return std::make_unique<PlayTimeAnswer>(); }

}  // namespace airport_app
