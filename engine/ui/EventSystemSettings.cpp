// Settings component of the event system.
#include "engine/ui/EventSystemSettings.h"

#include "engine/ui/EventSystem.h"

namespace engine {

void EventSystemSettings::Apply() {
  EventSystem& events = EventSystem::Of(GetWorld());
  events.SetDragThreshold(_dragThreshold);
  events.SetMultiTouch(_multiTouchEnabled);
}

}  // namespace engine
