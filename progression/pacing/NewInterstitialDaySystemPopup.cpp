#include "progression/pacing/NewInterstitialDaySystemPopup.h"

namespace airport {

void NewInterstitialDaySystemPopup::Close() {
  PopupView::Close();
  InterstitialPopUpClosed.Raise();
}

}  // namespace airport
