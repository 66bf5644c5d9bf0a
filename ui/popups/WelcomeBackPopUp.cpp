/*
 * Opens the welcome-back popup and keeps its header right, as long as the airport income is
 * switched on. OpenPopup turns the request down when the switch is off; otherwise the base opening
 * is used, and Open refreshes the header and rows. While enabled, the popup also listens to
 * WelcomeBackPopUpButton, which can change the header afterwards.
 */
#include "ui/popups/WelcomeBackPopUp.h"

#include <utility>

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "playerdata/GameConfig.h"
#include "ui/popups/WelcomeBackPopUpAirport.h"

namespace airport {

WelcomeBackPopUp::WelcomeBackPopUp(const WelcomeBackPopUp& other)
    : PopupView(other), _airports(other._airports), _headerText(other._headerText) {}

void WelcomeBackPopUp::VisitFields(engine::FieldVisitor& v) {
  PopupView::VisitFields(v);
  engine::Field(v, "_airports", _airports);
  engine::Field(v, "_headerText", _headerText);
}

bool WelcomeBackPopUp::OpenPopup(std::shared_ptr<PopupParams> params) {
  if (!GameConfig::NewAirportsEnabled()) {
    GetWorld().GetLog().Warning("WelcomeBackPopUp: the airport income is switched off; the popup does not open");
    // The manager took the popup as its active one: it hears the close, and the next one opens.
    Initialize(std::move(params));
    ClosePopupNow();
    return false;
  }
  return PopupView::OpenPopup(std::move(params));
}

void WelcomeBackPopUp::Open(std::shared_ptr<ContentParams> params) {
  if (!GameConfig::NewAirportsEnabled()) return;
  // Resets the header on each opening, as an earlier HUD press may have left it at "Airport
  // Income!".
  SetHeaderText(true);
  for (const engine::Handle<WelcomeBackPopUpAirport>& row : _airports)
    if (WelcomeBackPopUpAirport* r = row.Get()) r->SetAirport(true);
  PopupView::Open(std::move(params));
}

void WelcomeBackPopUp::SetHeaderText(bool welcome) {
  if (engine::Text* t = _headerText.Get()) t->SetText(welcome ? WelcomeHeader : IncomeHeader);
}

void WelcomeBackPopUp::OnEnable() {
  if (GameConfig::NewAirportsEnabled()) WelcomeBackPopUpButton.Add(*this, &WelcomeBackPopUp::SetHeaderText);
}

// Removed without testing the switch, so a listener added while it was on does not stay behind if
// it has since been turned off.
void WelcomeBackPopUp::OnDisable() { WelcomeBackPopUpButton.Remove(*this, &WelcomeBackPopUp::SetHeaderText); }

}  // namespace airport
