#include "progression/tutorials/TutorialController.h"

#include "engine/core/World.h"

namespace airport {

void TutorialController::StopActiveTutorial() {
  if (!hasActiveTutorial_) {
    GetWorld().GetLog().Warning("There is not an active tutorial!");
    return;
  }
  hasActiveTutorial_ = false;
}

}  // namespace airport
