/*
 * Stores the params before Open runs, so an opening panel can already read them.
 */
#include "ui/navigation/PanelView.h"

#include <utility>

namespace airport {

void PanelView::OpenPanel(std::shared_ptr<PanelParams> params) {
  _panelParams = params;
  Open(std::move(params));
}

void PanelView::ClosePanel() {
  Close();
  OnClosed();
}

}  // namespace airport
