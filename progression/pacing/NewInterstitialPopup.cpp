#include "progression/pacing/NewInterstitialPopup.h"

namespace airport {

void NewInterstitialPopup::Close() {
  PopupView::Close();
  InterstitialPopUpClosed.Raise();
}

}  // namespace airport
