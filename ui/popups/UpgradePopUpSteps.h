// The steps the three upgrade popups share: the title, the two walks over their buttons with the
// discount chain, and the lock of the HUD's top-left buttons.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "ui/popups/GeneralUpgradeButtonBase.h"
#include "ui/popups/PopUpButtonData.h"

namespace engine {
class Text;
}  // namespace engine

namespace airport {

/// `_title` becomes `popupName` + " Upgrades".
void SetUpgradeTitle(const engine::Handle<engine::Text>& title, const std::string& popupName);
/// Greys (`locked`) or restores the HUD's top-left buttons when the in-game panel exists.
void LockHudTopLeft(bool locked);

/// The set-up walk: every button in order gets its data of the same index; a button without data
/// is logged and skipped (its chain flag passes on).
template <class Button, class Params>
void SetUpButtons(const std::vector<engine::Handle<Button>>& buttons, const std::vector<PopUpButtonData>& data,
                  const std::shared_ptr<Params>& params, engine::Log& log, const std::string& popup) {
  WalkDiscountChain(buttons, [&](Button& button, std::size_t i) {
    if (i >= data.size()) {
      log.Warning(popup + ": no button data for button " + std::to_string(i) + "; it is not set up");
      return;
    }
    button.SetButtonElements(params, data[i]);
  });
}

/// The re-evaluation walk after any purchase.
template <class Button, class Params>
void CheckButtons(const std::vector<engine::Handle<Button>>& buttons, const std::shared_ptr<Params>& params) {
  if (params == nullptr) return;
  WalkDiscountChain(buttons, [&](Button& button, std::size_t) { button.CheckButtonAfterAnyUpgrade(nullptr, params); });
}

}  // namespace airport
