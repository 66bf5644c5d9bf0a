// The navigation facade: the three managers, found once and looked up again when gone.
#include "ui/navigation/Nav.h"

#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace airport {

namespace {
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
}  // namespace

PanelManager* Nav::Panel() { return Lookup(panelManager); }
PopupManager* Nav::Popup() { return Lookup(popupManager); }
OverlayManager* Nav::Overlay() { return Lookup(overlayManager); }

void Nav::ResetStatics() {
  panelManager = {};
  popupManager = {};
  overlayManager = {};
}

}  // namespace airport
