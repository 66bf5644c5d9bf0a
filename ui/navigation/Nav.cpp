// The navigation facade: the three managers, found once and looked up again when gone.
#include "ui/navigation/Nav.h"

#include "engine/core/DateTime.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "ui/navigation/CommonContentTypes.h"

namespace airport {

namespace {
// Finds each manager in the current world, keeps it in a file-level handle and routes the back key
// to them. The three accessors share this template: a live handle answers at once, and an empty or
// dead one starts a new search whose result is stored, null included. A manager that was not found
// is therefore searched for again on the next call.
template <class T>
T* Lookup(engine::Handle<T>& cached) {
  if (T* live = cached.Get()) return live;
  engine::World* world = engine::World::Current();
  cached = world != nullptr ? world->FindObjectOfType<T>() : nullptr;
  return cached.Get();
}
engine::Handle<PanelManager> panelManager;
engine::Handle<PopupManager> popupManager;
engine::Handle<OverlayManager> overlayManager;
/// The last back-key press on the main menu panel (UTC ticks); none yet.
engine::Ticks lastQuitRequested = engine::DateTime::kMinTicks;
}  // namespace

PanelManager* Nav::Panel() { return Lookup(panelManager); }
PopupManager* Nav::Popup() { return Lookup(popupManager); }
OverlayManager* Nav::Overlay() { return Lookup(overlayManager); }

void Nav::ResetStatics() {
  panelManager = {};
  popupManager = {};
  overlayManager = {};
  lastQuitRequested = engine::DateTime::kMinTicks;
}

void Nav::HandleEscapeButton() {
  if (PopupManager* popups = Popup()) {
    const PopupView* view = popups->ActivePopupView();
    if (view != nullptr && view->CloseButton.Get() != nullptr) popups->Close();
  }
  PanelManager* panels = Panel();
  engine::World* world = engine::World::Current();
  if (panels == nullptr || panels->ActiveView() == nullptr || world == nullptr) return;
  if (panels->ActiveContentType() != CommonContentTypes::MainMenuPanel) {
    panels->ChangePanel(CommonContentTypes::MainMenuPanel);
    return;
  }
  const engine::Ticks now = world->Clock().UtcNow();
  constexpr engine::Ticks kDoublePress = engine::DateTime::kTicksPerSecond;  // 1000 ms
  // The first press only stores its time, since kMinTicks stands for no press. After one at 10.0
  // s, a press at 10.9 s quits, while one at 11.0 s fails the strict comparison and becomes the
  // new first press.
  if (lastQuitRequested != engine::DateTime::kMinTicks && now - lastQuitRequested < kDoublePress) {
    world->RequestQuit();
    return;
  }
  lastQuitRequested = now;
}

}  // namespace airport
