#include "progression/tutorials/TutorialController.h"

#include "engine/core/World.h"

namespace airport {

void TutorialController::Play(TutorialType type, std::function<void()> onComplete, const std::string& text,
                              bool finishOnInput, float speedMultiplier) {
  (void)onComplete;
  (void)finishOnInput;
  (void)speedMultiplier;
  if (hasActiveTutorial_) {
    GetWorld().GetLog().Error(
        "There is a tutorial which is currently running!   _activeTutorial.GetTextMassage = " + lastText_ +
        "    play type " + std::to_string(static_cast<int>(type)) + "  text = " + text);
    return;
  }
  lastType_ = type;
  if (!text.empty()) lastText_ = text;
  ++requestCount_;
}

void TutorialController::StopActiveTutorial() {
  if (!hasActiveTutorial_) {
    GetWorld().GetLog().Warning("There is not an active tutorial!");
    return;
  }
  hasActiveTutorial_ = false;
}

}  // namespace airport
