#include "airport/gates/PilotController.h"

#include "airport/buildings/GateController.h"
#include "characters/movement/AIMovementController.h"
#include "economy/pilots/PilotManager.h"
#include "economy/upgrades/UpgradeController.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"

namespace airport {

namespace {
// The scene's pilot upgrades are known by their type's name: the controller classes live with the
// upgrades, which the pilot does not depend on.
constexpr std::string_view kPilotUpgradeController = "PilotUpgradeController";
}  // namespace

void PilotController::Awake() {
  CharacterControllerBase::Awake();
  _movement = GetGameObject().GetComponent<AIMovementController>();
  for (UpgradeController* upgrades : GetWorld().FindObjectsOfType<UpgradeController>(true)) {
    const auto* component = dynamic_cast<const engine::Component*>(upgrades);
    if (component != nullptr && component->TypeName() == kPilotUpgradeController) {
      _pilotUpgradeController = upgrades;
      break;
    }
  }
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
  if (_pilotUpgradeController != nullptr)
    if (const auto value = _pilotUpgradeController->GetUpgradeValue(UpgradeType::WorkerSpeed)) return *value;
  return DefaultArriveTime;
}

void PilotController::ToggleStickman(bool status) {
  if (engine::GameObject* stickman = _stickman.Get()) stickman->SetActive(status);
}

void PilotController::Dispose() { GetWorld().Destroy(GetGameObject()); }

engine::Routine PilotController::CheckDoorAvailability(engine::Handle<PilotController> self) {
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
