/*
 * Opens a restaurant's upgrade popup when the player steps into its zone and lets it close once
 * the player has moved off. The trigger component passes entries and exits to the enclosing
 * building. An entry cancels a running distance check and, if `_isOpenable` is set, clears it and
 * queues the popup; an exit starts the check that ends this closed state. `_otherTransform` must
 * be set before the check starts, because the check gives up without it.
 */
#include "economy/upgradezones/RestaurantUpgradeBuilding.h"

#include "airport/game/LevelBehaviour.h"
#include "economy/restaurants/RestaurantManager.h"
#include "economy/upgrades/UpgradeController.h"
#include "economy/upgradezones/UpgradeZoneDistanceCheck.h"
#include "economy/upgradezones/UpgradeZoneEntry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "foundation/routines/CoroutineController.h"
#include "ui/navigation/Nav.h"

namespace airport {
namespace {

constexpr const char* kPopup = "RestaurantUpgradePopUp";

/// The distance check, ended at once when no player was seen.
engine::Routine RestaurantDistanceCheck(engine::Handle<RestaurantUpgradeBuilding> self) {
  // The handle is tested first because the zone may be gone by the time the routine runs.
  if (self.Get() == nullptr || self.Get()->OtherTransform() == nullptr) co_return;
  co_yield UpgradeZoneDistanceCheck<RestaurantUpgradeBuilding>(self, kPopup);
}

}  // namespace

void RestaurantUpgradeBuilding::Awake() {
  _restaurantManager = GetGameObject().GetComponentInParent<RestaurantManager>(true);
  // A fresh id per zone keeps two restaurants from stopping each other's check.
  _distanceCheckRoutineKey = "_distanceCheckRoutineKey" + GetWorld().NewGuid();
}

void RestaurantUpgradeBuilding::OnEnable() {
  // An existing key is kept, as a check running under it could not be found under a new one.
  if (_distanceCheckRoutineKey.empty()) _distanceCheckRoutineKey = "_distanceCheckRoutineKey" + GetWorld().NewGuid();
  LevelBehaviour::Completed.Add(*this, &RestaurantUpgradeBuilding::OnLevelComplete);
}

void RestaurantUpgradeBuilding::OnDisable() {
  LevelBehaviour::Completed.Remove(*this, &RestaurantUpgradeBuilding::OnLevelComplete);
  StopDistanceCheck();
}

void RestaurantUpgradeBuilding::OnUpgradeZoneTriggerEnter(engine::Collider& other) {
  ReleaseTouchBlocker(GetWorld());
  _otherTransform = &other.GetGameObject();
  // A player who steps out and back in before getting far enough away cancels the check; the zone
  // is still not openable, so the popup is not queued twice.
  StopDistanceCheck();
  if (!_isOpenable) return;
  if (PopupManager* popups = Nav::Popup()) popups->CloseNow();
  // The callback runs later, so it holds a handle and not `this`.
  engine::Handle<RestaurantUpgradeBuilding> self = this;
  CoroutineController::DoAfterFixedUpdate([self] {
    if (RestaurantUpgradeBuilding* zone = self.Get()) zone->RegisterPopup();
  });
  // Cleared now and not in the callback, so a second entry before the physics step queues nothing.
  _isOpenable = false;
}

void RestaurantUpgradeBuilding::RegisterPopup() {
  auto params = ZonePopupParams<RestaurantUpgradePopUpParams>(_relatedUpgradeController, Title);
  // The title is the same for every restaurant; the manager tells the popup which one it serves.
  params->relatedRestaurantManager = _restaurantManager;
  if (PopupManager* popups = Nav::Popup()) popups->Register(params);
}

void RestaurantUpgradeBuilding::OnUpgradeZoneTriggerExit(engine::Collider& other) {
  _otherTransform = &other.GetGameObject();
  ExitUpgradePopup();
}

void RestaurantUpgradeBuilding::ExitUpgradePopup() {
  // An openable zone has no popup waiting to be closed, so there is nothing to check.
  if (CoroutineController::IsCoroutineRunning(_distanceCheckRoutineKey) || _isOpenable) return;
  CoroutineController::StartCoroutine(RestaurantDistanceCheck(this), _distanceCheckRoutineKey);
}

void RestaurantUpgradeBuilding::StopDistanceCheck() const {
  if (!_distanceCheckRoutineKey.empty() && CoroutineController::IsCoroutineRunning(_distanceCheckRoutineKey))
    CoroutineController::StopCoroutine(_distanceCheckRoutineKey);
}

void RestaurantUpgradeBuilding::OnLevelComplete(bool success) {
  (void)success;
  if (PopupManager* popups = Nav::Popup()) popups->Close(kPopup);
  StopDistanceCheck();
}

// `_panelClosedDistance` is constant in this class and therefore not visited.
void RestaurantUpgradeBuilding::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_relatedUpgradeController", _relatedUpgradeController);
  engine::Field(v, "_isOpenable", _isOpenable);
}

void RestaurantUpgradeZoneTrigger::Awake() {
  _upgradeBuilding = GetGameObject().GetComponentInParent<RestaurantUpgradeBuilding>(true);
}

void RestaurantUpgradeZoneTrigger::OnTriggerEnter(engine::Collider& other) {
  PassZoneTrigger(_upgradeBuilding, other, true);
}

void RestaurantUpgradeZoneTrigger::OnTriggerExit(engine::Collider& other) {
  PassZoneTrigger(_upgradeBuilding, other, false);
}

}  // namespace airport
