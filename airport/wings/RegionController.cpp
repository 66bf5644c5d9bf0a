/*
 * Opens a wing as one unit on top of the base building's activation. Enabling points the listed
 * gates at the shared ticket pile, Initialize matches waiting buildings and walls to the saved
 * state, and Start may activate the wing and then settles which gates are visible.
 * ActivateBuilding does the full opening and may run again on an open wing, so its steps have to
 * bear repeating.
 */
#include "airport/wings/RegionController.h"

#include "airport/buildings/GateController.h"
#include "airport/game/InGameController.h"
#include "airport/regions/AstarGridManager.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "engine/core/FieldVisitor.h"
#include "playerdata/PlayerData.h"

namespace airport {

RegionController::RegionController(const RegionController& other)
    : BuildingControllerBase(other),
      _regionTag(other._regionTag),
      _waitingAreas(other._waitingAreas),
      _gates(other._gates),
      _gatesForTicketBulkReference(other._gatesForTicketBulkReference),
      _gateTicketBulk(other._gateTicketBulk),
      _sharedWall(other._sharedWall),
      _sharedChangeZoneWall(other._sharedChangeZoneWall),
      _disableGatesAtStart(other._disableGatesAtStart) {}

void RegionController::OnEnable() {
  BuildingControllerBase::OnEnable();
  // The pile is assigned even when `_gateTicketBulk` is unset, which clears the gate's own.
  for (const auto& h : _gatesForTicketBulkReference)
    if (GateController* gate = h.Get()) gate->collectibleBulkBehaviour = _gateTicketBulk;
}

void RegionController::ShowSharedWalls() {
  for (const auto* wall : {&_sharedWall, &_sharedChangeZoneWall})
    if (engine::GameObject* go = wall->Get(); go != nullptr && !go->ActiveInHierarchy()) go->SetActive(true);
}

void RegionController::Initialize(bool currentStatus) {
  BuildingControllerBase::Initialize(currentStatus);
  // Waiting buildings follow IsActivated, read after the base has run, and not the argument. They
  // are hidden as well as shown here, while the walls below are only ever shown.
  for (const auto& h : _waitingAreas)
    if (BuildingControllerBase* area = h.Get()) area->GetGameObject().SetActive(IsActivated);
  if (currentStatus || IsActivated) ShowSharedWalls();
}

bool RegionController::AnyBuildingOpened() {
  // Every building's first start writes its entry (false): an opened one is an entry set to true.
  for (const auto& [id, opened] : *PlayerData::Instance().ActivatedBuildings())
    if (opened) return true;
  // A save with no entries, or with only false ones, counts as nothing opened.
  return false;
}

void RegionController::Start() {
  const InGameController* game = InGameController::Instance();
  // A missing game controller counts as the first airport, so the wing can still open by itself.
  const AirportZone zone = game != nullptr ? game->CurrentZone : AirportZone::Zone1;
  if (zone == AirportZone::Zone1 && AnyBuildingOpened()) ActivateBuilding();
  // The order matters: hiding comes first, so an open wing ends with its gates shown even when
  // `_disableGatesAtStart` is set. A closed wing with the flag keeps them hidden, and without it
  // they stay as they were.
  if (_disableGatesAtStart)
    for (const auto& h : _gates)
      if (GateController* gate = h.Get()) gate->GetGameObject().SetActive(false);
  if (IsActivated)
    for (const auto& h : _gates)
      if (GateController* gate = h.Get()) gate->GetGameObject().SetActive(true);
}

void RegionController::ActivateBuilding() {
  // Only the base part is skipped then; everything below runs on every call.
  BuildingControllerBase::ActivateBuilding();  // nothing when the wing is already open
  for (const auto& h : _gates) {
    if (GateController* gate = h.Get()) {
      gate->GetGameObject().SetActive(true);
      gate->ToggleActivationElements(true);
    }
  }
  for (const auto& h : _waitingAreas)
    if (BuildingControllerBase* area = h.Get()) area->GetGameObject().SetActive(true);
  if (AstarGridManager* grid = AstarGridManager::Instance()) grid->ToggleRegion(_regionTag, true);
  ShowSharedWalls();
  // Boarding restarts in a pass of its own, once all the gates, the waiting buildings, the
  // walkable region and the walls have been switched on.
  for (const auto& h : _gates)
    if (GateController* gate = h.Get()) gate->RestartPassengerAdmission();
}

void RegionController::VisitFields(engine::FieldVisitor& v) {
  BuildingControllerBase::VisitFields(v);
  engine::Field(v, "_regionTag", _regionTag);
  engine::Field(v, "_waitingAreas", _waitingAreas);
  engine::Field(v, "_gates", _gates);
  engine::Field(v, "_gatesForTicketBulkReference", _gatesForTicketBulkReference);
  engine::Field(v, "_gateTicketBulk", _gateTicketBulk);
  engine::Field(v, "_sharedWall", _sharedWall);
  engine::Field(v, "_sharedChangeZoneWall", _sharedChangeZoneWall);
  engine::Field(v, "_disableGatesAtStart", _disableGatesAtStart);
}

}  // namespace airport
