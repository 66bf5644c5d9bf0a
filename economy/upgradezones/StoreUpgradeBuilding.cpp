/*
 * Runs the upgrade zones of both stores with one set of code, the subclasses supplying the title
 * and the key of the distance check. An entry cancels the check and, if the zone is openable,
 * swaps the showing popup for the store's own; an exit starts the check again. Unlike the
 * restaurant zone, it queues the popup at once instead of after the physics step.
 */
#include "economy/upgradezones/StoreUpgradeBuilding.h"

#include "airport/game/LevelBehaviour.h"
#include "economy/stores/StoreManager.h"
#include "economy/upgrades/UpgradeController.h"
#include "economy/upgradezones/UpgradeZoneDistanceCheck.h"
#include "economy/upgradezones/UpgradeZoneEntry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "foundation/routines/CoroutineController.h"
#include "ui/navigation/Nav.h"

namespace airport {
namespace {

constexpr const char* kPopup = "StoreUpgradePopUp";

}  // namespace

// Copies the content-set fields only; the copy finds its store in Awake and has seen no player
// yet.
StoreUpgradeBuilding::StoreUpgradeBuilding(const StoreUpgradeBuilding& other)
    : engine::Component(other),
      _relatedUpgradeController(other._relatedUpgradeController),
      _isOpenable(other._isOpenable),
      _panelClosedDistance(other._panelClosedDistance) {}

void StoreUpgradeBuilding::Awake() { storeManager = GetGameObject().GetComponentInParent<StoreManager>(true); }

void StoreUpgradeBuilding::OnEnable() { LevelBehaviour::Completed.Add(*this, &StoreUpgradeBuilding::OnLevelComplete); }

void StoreUpgradeBuilding::OnDisable() {
  LevelBehaviour::Completed.Remove(*this, &StoreUpgradeBuilding::OnLevelComplete);
}

void StoreUpgradeBuilding::OnUpgradeZoneTriggerEnter(engine::Collider& other) {
  ReleaseTouchBlocker(GetWorld());
  _otherTransform = &other.GetGameObject();
  // Comes before the openable test, so returning to a zone whose popup is still up keeps it from
  // being closed.
  StopDistanceCheck();
  if (!_isOpenable) return;
  auto params = ZonePopupParams<StoreUpgradePopUpParams>(_relatedUpgradeController, Title());
  params->RelatedStoreManager = storeManager;
  if (PopupManager* popups = Nav::Popup()) {
    // Must precede Register, so that it acts on the old popup and not on the new one.
    popups->CloseNow();
    popups->Register(params);
  }
  // Cleared even when there is no popup manager; the next exit then starts the check as usual.
  _isOpenable = false;
}

void StoreUpgradeBuilding::OnUpgradeZoneTriggerExit(engine::Collider& other) {
  _otherTransform = &other.GetGameObject();
  ExitUpgradePopup();
}

void StoreUpgradeBuilding::ExitUpgradePopup() {
  if (CoroutineController::IsCoroutineRunning(DistanceCheckKind()) || _isOpenable) return;
  // The kind given here must be the key tested above and in StopDistanceCheck, or the running
  // check would not be found.
  CoroutineController::StartCoroutine(
      UpgradeZoneDistanceCheck<StoreUpgradeBuilding>(this, kPopup).WithKind(DistanceCheckKind()));
}

void StoreUpgradeBuilding::StopDistanceCheck() const {
  if (CoroutineController::IsCoroutineRunning(DistanceCheckKind()))
    CoroutineController::StopCoroutine(DistanceCheckKind());
}

void StoreUpgradeBuilding::OnLevelComplete(bool success) {
  (void)success;
  if (PopupManager* popups = Nav::Popup()) popups->Close(kPopup);
  StopDistanceCheck();
}

void StoreUpgradeBuilding::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_relatedUpgradeController", _relatedUpgradeController);
  engine::Field(v, "_isOpenable", _isOpenable);
  // Visited here, unlike in the restaurant zone, so each store zone can have its own distance.
  engine::Field(v, "_panelClosedDistance", _panelClosedDistance);
}

void StoreUpgradeZoneTrigger::Awake() {
  _upgradeBuilding = GetGameObject().GetComponentInParent<StoreUpgradeBuilding>(true);
}

void StoreUpgradeZoneTrigger::OnTriggerEnter(engine::Collider& other) {
  // The last argument tells an entry (true) from an exit (false).
  PassZoneTrigger(_upgradeBuilding, other, true);
}

void StoreUpgradeZoneTrigger::OnTriggerExit(engine::Collider& other) {
  PassZoneTrigger(_upgradeBuilding, other, false);
}

}  // namespace airport
