/*
 * Sends a hired pilot to its gate and then looks at that gate once per frame until it turns busy.
 * AssignFlight stores the gate before it starts the watch, because the watch ends at once on an
 * empty gate handle. IsInFlight has to be set before the gate turns busy: a pilot without it is
 * destroyed and its flight record dropped.
 */
#include "airport/gates/PilotController.h"

#include "airport/buildings/GateController.h"
#include "characters/movement/AIMovementController.h"
#include "economy/pilots/PilotManager.h"
#include "economy/upgrades/UpgradeControllers.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"

namespace airport {

void PilotController::Awake() {
  CharacterControllerBase::Awake();
  _movement = GetGameObject().GetComponent<AIMovementController>();
  _pilotUpgradeController = GetWorld().FindObjectOfType<PilotUpgradeController>(true);
}

void PilotController::AssignFlight(GateController& gate, engine::Vector3 target) {
  responsibleGate = gate;
  if (_movement != nullptr) {
    _movement->SetEnabled(true);
    _movement->MoveToPoint(target);
  }
  if (GetGameObject().ActiveInHierarchy()) StartCoroutine(CheckDoorAvailability(this));
}

void PilotController::InvokeGateActivation() {
  if (GateActivatedPropagation.HasSubscribers()) GateActivatedPropagation.Raise(*this);
}

float PilotController::GetArriveTime() const {
  // The default applies in two cases: no upgrade controller was found in Awake, or the one found
  // has no value for WorkerSpeed.
  if (const PilotUpgradeController* upgrades = _pilotUpgradeController.Get())
    if (const auto value = upgrades->GetUpgradeValue(UpgradeType::WorkerSpeed)) return *value;
  return DefaultArriveTime;
}

void PilotController::ToggleStickman(bool status) {
  if (engine::GameObject* stickman = _stickman.Get()) stickman->SetActive(status);
}

void PilotController::Dispose() { GetWorld().Destroy(GetGameObject()); }

engine::Routine PilotController::CheckDoorAvailability(engine::Handle<PilotController> self) {
  // The handle is resolved again on each pass, since the pilot can be destroyed between two
  // frames.
  while (true) {
    PilotController* pilot = self.Get();
    if (pilot == nullptr) co_return;
    GateController* gate = pilot->responsibleGate.Get();
    if (gate == nullptr) co_return;
    if (gate->IsGateBusy) break;
    co_yield engine::EndOfFrame();
  }
  PilotController* pilot = self.Get();
  if (pilot == nullptr || pilot->IsInFlight) co_return;
  // The player took this gate's plane: the pilot goes and is free again.
  pilot->Dispose();
  if (PilotManager* manager = PilotManager::Instance()) {
    manager->RemoveFlightData(*pilot);
    manager->ChangeFreePilotCount(1);
  }
}

void PilotController::VisitFields(engine::FieldVisitor& v) {
  CharacterControllerBase::VisitFields(v);
  engine::Field(v, "_stickman", _stickman);
}

}  // namespace airport
