/*
 * Carries out the title and HUD steps of the upgrade popups; each step is skipped when its text or
 * panel does not exist.
 */
#include "ui/popups/UpgradePopUpSteps.h"

#include "engine/ui/Text.h"
#include "ui/hud/InGamePanel.h"

namespace airport {

void SetUpgradeTitle(const engine::Handle<engine::Text>& title, const std::string& popupName) {
  if (engine::Text* text = title.Get()) text->SetText(popupName + " Upgrades");
}

void LockHudTopLeft(bool locked) {
  if (InGamePanel* panel = InGamePanel::Instance()) panel->TopLeftToggleUIInteractable(!locked);
}

}  // namespace airport
