/*
 * Connects the OK button in Awake to a handler that opens the store page. The handler doesn't
 * close the popup, so a further click opens the page again.
 */
#include "ui/templates/UpdateRequiredPopup.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "services/gm/QorGm.h"

namespace airport {

void UpdateRequiredPopup::Awake() {
  if (engine::Button* ok = _okButton.Get()) _okClick = ok->OnClick.Add(*this, &UpdateRequiredPopup::OnOkButtonClicked);
}

void UpdateRequiredPopup::OnOkButtonClicked() { QorGm::OpenStorePage(); }

void UpdateRequiredPopup::VisitFields(engine::FieldVisitor& v) {
  PopupView::VisitFields(v);
  engine::Field(v, "_okButton", _okButton);
}

}  // namespace airport
