#include "progression/pacing/NewInterstitialDaySystemManager.h"

#include "progression/pacing/NewInterstitialDaySystemPopup.h"
#include "ui/navigation/Nav.h"

namespace airport {

void NewInterstitialDaySystemManager::RegisterPopup() {
  if (PopupManager* popups = Nav::Popup())
    popups->Register(NewInterstitialDaySystemPopup::kContentType, NavigationType::Queue);
}

}  // namespace airport
