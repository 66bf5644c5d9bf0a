/*
 * Turns area unlocks into attribution reports. Awake subscribes to the unlock event, the handler
 * recounts the opened buildings in the save, EventFor decides whether that count earns a name, and
 * OnDestroy drops the subscription. No running count is kept here, so the result rests on what the
 * save holds when the event is raised.
 */
#include "airport/indicators/AreaUnlockEventBehaviour.h"

#include "characters/buyzones/BuildingContainer.h"
#include "playerdata/PlayerData.h"
#include "services/attribution/QorGMAppsFlyerController.h"

namespace airport {

std::string AreaUnlockEventBehaviour::EventFor(std::int32_t openedBuildings, std::int32_t frequency) {
  // Wide arithmetic: the lowest int divided by -1 would overflow.
  const bool reported = frequency == 0
                            ? openedBuildings == 0
                            : static_cast<std::int64_t>(openedBuildings) % static_cast<std::int64_t>(frequency) == 0;
  // At frequency 10, a count of 20 gives AreaActivated_20 and 23 gives an empty string, which the
  // caller takes as nothing to report.
  return reported ? "AreaActivated_" + std::to_string(openedBuildings) : std::string();
}

void AreaUnlockEventBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_eventFrequency", _eventFrequency);
}

void AreaUnlockEventBehaviour::Awake() {
  engine::Handle<AreaUnlockEventBehaviour> self(this);
  _unlocked = BuildingContainer::OnAreaUnlocked.Add(*this, [self](BuildingControllerBase&) {
    if (AreaUnlockEventBehaviour* events = self.Get()) events->OnAreaUnlocked();
  });
}

void AreaUnlockEventBehaviour::OnDestroy() { _unlocked = engine::ScopedConnection(); }

void AreaUnlockEventBehaviour::OnAreaUnlocked() {
  std::int32_t opened = 0;
  const auto activated = PlayerData::Instance().ActivatedBuildings();
  for (const auto& [id, isOpen] : *activated)
    if (isOpen) ++opened;
  const std::string event = EventFor(opened, _eventFrequency);
  if (event.empty()) return;
  if (QorGMAppsFlyerController* attribution = QorGMAppsFlyerController::InstanceIfAny()) attribution->Report(event);
}

}  // namespace airport
