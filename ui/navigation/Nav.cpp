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
}  // namespace

PanelManager* Nav::Panel() { return Lookup(panelManager); }
PopupManager* Nav::Popup() { return Lookup(popupManager); }

void Nav::ResetStatics() {
  panelManager = {};
  popupManager = {};
}

}  // namespace airport
