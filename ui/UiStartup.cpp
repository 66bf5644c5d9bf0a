/*
 * Hands the start on to two controllers, the ad screens' before the common screens'.
 */
#include "ui/UiStartup.h"

#include "ui/templates/AdUiController.h"
#include "ui/templates/CommonUiController.h"

namespace airport::UiStartup {

void BeforeFirstSceneLoad() {
  AdUiController::Initialize();
  CommonUiController::Initialize();
}

}  // namespace airport::UiStartup
