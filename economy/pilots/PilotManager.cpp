/*
 * Sends hired pilots to gates and runs their flights. A gate that opens, a change of the pilot
 * quota or a finished flight leads to CallPilot, which after a delay spawns a pilot and records an
 * inactive flight. The flight becomes active when the pilot activates the gate; FlightRoutine then
 * counts it down and FinishFlight pays it out, frees the pilot and looks for the next gate. Pilot
 * counts are saved per airport in PlayerData, while flights and pending calls live in memory, so
 * the two must be kept in step.
 */
#include "economy/pilots/PilotManager.h"

#include <algorithm>

#include "airport/buildings/GateController.h"
#include "airport/game/EnvironmentController.h"
#include "airport/gates/PilotController.h"
#include "airport/gates/PilotDoorBehaviour.h"
#include "airport/stages/BuildingManager.h"
#include "airport/stages/PipelineManager.h"
#include "characters/movement/AIMovementController.h"
#include "characters/tickets/CollectibleManager.h"
#include "economy/records/AirportDataRecorder.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/helpers/MathHelper.h"
#include "foundation/startup/GeneralEngineDataUtility.h"
#include "playerdata/PlayerData.h"
#include "services/gm/QorGm.h"
#include "services/reports/QorGmPlayerProgress.h"
#include "ui/world/PilotDoorUIElement.h"

namespace airport {

namespace {
// Seconds between two looks of FlightRoutine at the flight list while it is empty.
constexpr double kEmptyListWait = 0.5;
constexpr int kTicketValuesPerPassenger = 2;
}  // namespace

std::string PilotManager::AirportId() const {
  const EnvironmentController* environment = EnvironmentController::Instance();
  return environment != nullptr ? environment->ID() : std::string();
}

// Returns a copy: a change to it takes effect only once it goes back through ReplacePilotData. An
// airport without a record gets a fresh one, which is not saved here.
PilotData PilotManager::CurrentPilotData() const {
  const std::string id = AirportId();
  const auto list = PlayerData::Instance().PilotData();
  for (int i = 0; i < list->Count(); ++i)
    if ((*list)[i].AirportID == id) return (*list)[i];
  PilotData fresh;
  fresh.AirportID = id;
  // Saves from before per-airport pilots hold the first airport's counts in two plain stats.
  if (id == AirportDataRecorder::_airportMap[0].id) {
    const PlayerData& data = PlayerData::Instance();
    fresh.PilotCount = std::max(0, data.NumberOfPilot());
    // Free pilots may not exceed the total: stored counts of 2 pilots and 5 free become 2 and 2.
    fresh.FreePilotCount = std::clamp(data.NumberOfFreePilot(), 0, fresh.PilotCount);
  }
  return fresh;
}

// Keeps one record per airport by removing the old one before adding the new. The record moves to
// the end of the list, so an index into the list must not be kept across this call.
void PilotManager::ReplacePilotData(const PilotData& data) {
  const auto list = PlayerData::Instance().PilotData();
  for (int i = 0; i < list->Count(); ++i) {
    if ((*list)[i].AirportID == data.AirportID) {
      list->RemoveAt(i);
      break;
    }
  }
  list->Add(data);
}

void PilotManager::Start() {
  // A change of 0 still writes the record, which carries the old plain stats over into the
  // per-airport list, and looks for a gate that is already waiting for a pilot.
  ChangePilotQuota(0);
  StartCoroutine(FlightRoutine(this));
  PilotData data = CurrentPilotData();
  // Flights are not saved, so a pilot who was away when the game closed has no flight to return
  // from. Without this reset the saved free count would stay too low.
  data.FreePilotCount = data.PilotCount;
  ReplacePilotData(data);
}

void PilotManager::OnEnable() {
  _gateOpened = GateController::PilotDoorOpened.Add(*this, &PilotManager::OnAnyGateOpened);
}

void PilotManager::OnDisable() { _gateOpened.Disconnect(); }

// Moves the total and the free count together: 3 pilots with 1 free and a value of 1 give 4 and 2.
// The total is clamped first because it is the upper bound of the free count; a value of -2 on the
// same record gives 1 and 0. The sums use 64 bits so that they cannot overflow.
void PilotManager::ChangePilotQuota(std::int32_t value) {
  PilotData data = CurrentPilotData();
  const std::int64_t count = static_cast<std::int64_t>(data.PilotCount) + value;
  const std::int64_t free = static_cast<std::int64_t>(data.FreePilotCount) + value;
  data.PilotCount = static_cast<std::int32_t>(std::clamp<std::int64_t>(count, 0, INT32_MAX));
  data.FreePilotCount = static_cast<std::int32_t>(std::clamp<std::int64_t>(free, 0, data.PilotCount));
  ReplacePilotData(data);
  OnNewPilotHired();
}

// Unlike ChangePilotQuota, this refuses a result outside 0 to the pilot total instead of clamping
// it, and leaves the record as it was.
void PilotManager::ChangeFreePilotCount(std::int32_t value) {
  PilotData data = CurrentPilotData();
  const std::int64_t free = static_cast<std::int64_t>(data.FreePilotCount) + value;
  if (free > data.PilotCount) {
    GetWorld().GetLog().Error("Value given exceeds pilot capacity!");
    return;
  }
  if (free < 0) {
    GetWorld().GetLog().Error("Free pilot count can not be smaller than 0!");
    return;
  }
  data.FreePilotCount = static_cast<std::int32_t>(free);
  ReplacePilotData(data);
}

// The result points into _flightData and is valid only until a flight is added or erased, so use
// it at once and do not store it.
FlightDatum* PilotManager::GetFlightDataFromPilot(const PilotController& pilotController) {
  for (FlightDatum& datum : _flightData)
    if (datum.assignedPilot.RawPointer() == &pilotController) return &datum;
  return nullptr;
}

void PilotManager::RemoveFlightData(const PilotController& pilotController) {
  RemoveFlightData(GetFlightDataFromPilot(pilotController));
}

// Expects a pointer into _flightData, from which it works out the position to erase; null means
// the pilot has no flight. The free pilot count is not changed here.
void PilotManager::RemoveFlightData(const FlightDatum* flightDatum) {
  if (flightDatum == nullptr) return;
  const auto at = _flightData.begin() + (flightDatum - _flightData.data());
  if (at >= _flightData.begin() && at < _flightData.end()) _flightData.erase(at);
}

void PilotManager::OnNewPilotHired() {
  if (GateController* gate = CheckFlightReadyGate()) CallPilot(*gate);
}

void PilotManager::OnAnyGateOpened(GateController& gate) { CallPilot(gate); }

// Repeated calls for a gate collapse into one while the first is pending. No pilot is reserved
// yet: with one free pilot and two gates called, the second call finds none left when its delay
// ends.
void PilotManager::CallPilot(GateController& flightReadyGateController) {
  for (const auto& pending : _pendingCalls)
    if (pending.Get() == &flightReadyGateController) return;
  _pendingCalls.emplace_back(flightReadyGateController);
  // The manager or the gate may be destroyed during the delay, so the callback holds handles and
  // resolves them when it runs.
  engine::Handle<PilotManager> self(this);
  engine::Handle<GateController> gate(flightReadyGateController);
  engine::TweenSystem::Of(GetWorld()).DelayedCall(CallDelay, [self, gate] {
    PilotManager* manager = self.Get();
    if (manager == nullptr) return;
    // The entry goes before the spawn, so that the gate can be called again later even if no pilot
    // is sent now. Entries of destroyed gates are dropped along with it.
    std::erase_if(manager->_pendingCalls, [&gate](const engine::Handle<GateController>& h) {
      return h.Get() == nullptr || h.Get() == gate.Get();
    });
    if (GateController* g = gate.Get()) manager->SpawnPilotFor(*g);
  });
}

void PilotManager::SpawnPilotFor(GateController& gate) {
  // One pilot per gate: a call made while another pilot holds the gate sends nobody.
  for (const FlightDatum& datum : _flightData) {
    const PilotController* pilot = datum.assignedPilot.Get();
    if (pilot != nullptr && pilot->responsibleGate.Get() == &gate) return;
  }
  if (CurrentPilotData().FreePilotCount <= 0) return;
  const engine::GameObject* prefab = _pilotPrefab.Get();
  if (prefab == nullptr || prefab->GetComponent<PilotController>() == nullptr) {
    GetWorld().GetLog().Error("PilotManager: the pilot template (_pilotPrefab) is missing or has no PilotController");
    return;
  }
  // Taken after all the checks above, so a call that sends nobody does not cost a free pilot.
  ChangeFreePilotCount(-1);
  const engine::GameObject* spawn = _pilotSpawnPoint.Get();
  const engine::Vector3 at = spawn != nullptr ? spawn->GetTransform().Position() : GetTransform().Position();
  engine::GameObject& go = GetWorld().Instantiate(*prefab, at, engine::Quaternion::Identity(), &GetTransform());
  PilotController* pilot = go.GetComponent<PilotController>();
  if (AIMovementController* movement = pilot->PilotMovementController()) movement->Warp(at);
  pilot->GateActivatedPropagation.Add(*this, &PilotManager::OnPilotActivatedGate);
  const engine::GameObject* zone = gate.PilotDoorActivationZone();
  pilot->AssignFlight(gate, zone != nullptr ? zone->GetTransform().Position() : gate.GetTransform().Position());
  // The quota is fixed at this moment and decides the payout, even if the gate's quota changes
  // during the flight. The flight starts inactive and its time stands still until the pilot
  // activates the gate.
  _flightData.push_back(FlightDatum{gate.Quota(), pilot, pilot->GetArriveTime(), false});
  if (PilotDoorBehaviour* door = gate.GetPilotDoorBehaviour()) door->SetActivatorPilot(pilot);
}

// Gives the first suitable gate in the stage's own order, or null. A gate whose call is still
// pending can be returned as well; CallPilot then ignores the repeat.
GateController* PilotManager::CheckFlightReadyGate() const {
  PipelineManager* pipeline = PipelineManager::Instance();
  BuildingManager* gates = pipeline != nullptr ? pipeline->FirstManagerOf(StageType::LandingGate) : nullptr;
  if (gates == nullptr) return nullptr;
  for (const auto& handle : gates->StageBuildingControllers()) {
    // The cast also yields null for a destroyed building, so one check covers both that and a
    // building that is not a gate.
    auto* gate = dynamic_cast<GateController*>(handle.Get());
    if (gate == nullptr || !gate->IsActivated || !gate->IsReadyForLanding() || gate->IsGateBusy) continue;
    const bool taken = std::any_of(_flightData.begin(), _flightData.end(), [gate](const FlightDatum& d) {
      const PilotController* pilot = d.assignedPilot.Get();
      return pilot != nullptr && pilot->responsibleGate.Get() == gate;
    });
    if (!taken) return gate;
  }
  return nullptr;
}

void PilotManager::OnPilotActivatedGate(PilotController& pilot) {
  GateController* gate = pilot.responsibleGate.Get();
  // The subscription stays in place on this return, so a later activation can still start the
  // flight.
  if (gate == nullptr || gate->IsGateBusy) return;
  if (PilotStartedFlight.HasSubscribers()) PilotStartedFlight.Raise();
  // Unsubscribed so that one pilot starts one flight, however often the activation is raised.
  pilot.GateActivatedPropagation.Remove(*this, &PilotManager::OnPilotActivatedGate);
  pilot.IsInFlight = true;
  PilotDoorUIElement* doorText = gate->GetPilotDoorUIElement();
  if (doorText != nullptr) doorText->SetInFlight();
  FlightDatum* datum = GetFlightDataFromPilot(pilot);
  if (datum == nullptr) return;
  if (doorText != nullptr) doorText->StartTimer(datum->arrivedTime);
  // From here FlightRoutine counts the time down; it does not wait for the pilot to reach the end
  // point.
  datum->isFlightActive = true;
  if (AIMovementController* movement = pilot.PilotMovementController()) {
    // The flight may end and the pilot be disposed of before the walk is over, hence a handle in
    // the callback.
    engine::Handle<PilotController> handle(pilot);
    movement->MoveToPointWithCallback(gate->EndPoint(), [handle] {
      if (PilotController* p = handle.Get()) p->ToggleStickman(false);
    });
  }
}

// Takes a handle and resolves it after each wait, because the manager may be destroyed while the
// routine is suspended; the routine then ends.
engine::Routine PilotManager::FlightRoutine(engine::Handle<PilotManager> self) {
  while (true) {
    PilotManager* manager = self.Get();
    if (manager == nullptr) co_return;
    if (manager->_flightData.empty()) {
      co_yield engine::WaitForSeconds(kEmptyListWait);
      continue;
    }
    for (std::size_t i = 0; i < manager->_flightData.size(); ++i) {
      FlightDatum& datum = manager->_flightData[i];
      if (!datum.isFlightActive) continue;
      // With 0.03 seconds left and frames of 0.02, the first frame leaves 0.01 and the second goes
      // below zero and finishes the flight.
      datum.arrivedTime -= GeneralEngineDataUtility::DeltaTime;
      if (datum.arrivedTime <= 0) {
        manager->FinishFlight(i);
        // FinishFlight has erased the entry, so datum and the index no longer hold; the scan
        // starts afresh next frame.
        break;
      }
    }
    co_yield engine::EndOfFrame();
  }
}

void PilotManager::FinishFlight(std::size_t index) {
  // A copy, because the entry is erased below while its pilot and passenger count are still
  // needed.
  FlightDatum datum = _flightData[index];
  _flightData[index].isFlightActive = false;
  PilotController* pilot = datum.assignedPilot.Get();
  GateController* gate = pilot != nullptr ? pilot->responsibleGate.Get() : nullptr;
  if (gate != nullptr) gate->RestartPassengerAdmission();
  // A flight with a quota of 10 collects 20 times. Without a collectible manager the flight still
  // finishes but pays nothing.
  if (CollectibleManager* collect = CollectibleManager::Instance())
    for (std::int32_t i = 0; i < kTicketValuesPerPassenger * datum.numberOfPassenger; ++i)
      collect->OnTicketCollectedWithPlane();
  if (pilot != nullptr) pilot->GateActivatedPropagation.Remove(*this, &PilotManager::OnPilotActivatedGate);
  // Must come before the search for the next gate, since CheckFlightReadyGate counts a gate as
  // taken while a flight in the list has its pilot there.
  _flightData.erase(_flightData.begin() + static_cast<std::ptrdiff_t>(index));
  ChangeFreePilotCount(1);
  if (GateController* next = CheckFlightReadyGate()) CallPilot(*next);
  // Left until the pilot's gate and event are no longer needed.
  if (pilot != nullptr) pilot->Dispose();
  PlayerData& data = PlayerData::Instance();
  // Each finished flight raises the player level by one, and the sum stops at the integer limit
  // instead of wrapping.
  data.SetPlayerLevel(MathHelper::SaturatingAdd(data.PlayerLevel(), 1));
  if (QorGmPlayerProgress* progress = QorGm::PlayerProgress()) {
    progress->StopProgress(1);
    progress->StartProgress();
  }
}

void PilotManager::VisitFields(engine::FieldVisitor& v) {
  SingletonBehaviour::VisitFields(v);
  engine::Field(v, "_pilotPrefab", _pilotPrefab);
  engine::Field(v, "_pilotSpawnPoint", _pilotSpawnPoint);
}

}  // namespace airport
