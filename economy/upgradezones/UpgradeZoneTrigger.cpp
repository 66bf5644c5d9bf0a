/*
 * Turns the player's collider events into zone entries, exits and door swings. The zone trigger
 * filters for the player in the airport, updates the pet's busy flag and passes the collider to
 * the upgrade building found among its parents in Awake. The door trigger works beside it,
 * reacting to the player whatever game is played, but only once that same building is active.
 */
#include "economy/upgradezones/UpgradeZoneTrigger.h"

#include "airport/game/LevelBehaviour.h"
#include "characters/triggers/CharacterTrigger.h"
#include "economy/upgradezones/UpgradeBuilding.h"
#include "economy/upgradezones/UpgradeZoneEntry.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "ui/camera/TextureRenderCamBehaviour.h"

namespace airport {
namespace {

constexpr float kDoorSeconds = 0.5f;
constexpr float kDoorDegrees = 90.0f;

}  // namespace

void UpgradeZoneTrigger::Awake() {
  _upgradeBuilding = GetGameObject().GetComponentInParent<UpgradeBuilding>(true);
  _upgradeTriggerLastExitTime = GetWorld().Time().time;
}

void UpgradeZoneTrigger::OnTriggerEnter(engine::Collider& other) {
  // With a last exit at 10.0, an entry at 10.3 is dropped and one at 10.5 passes.
  if (GetWorld().Time().time - _upgradeTriggerLastExitTime < ReentryGuardSeconds) return;
  PlayerTrigger* player = PlayerInAirport(other);
  if (player == nullptr) return;
  SetBusyForPet(*player, true);
  if (_upgradeBuilding != nullptr) _upgradeBuilding->OnUpgradeZoneTriggerEnter(other);
}

void UpgradeZoneTrigger::OnTriggerExit(engine::Collider& other) {
  PlayerTrigger* player = PlayerInAirport(other);
  if (player == nullptr) return;
  // Stamped after the player test, so other colliders leaving do not restart the guard.
  _upgradeTriggerLastExitTime = GetWorld().Time().time;
  if (LevelBehaviour::Instance() != nullptr) SetBusyForPet(*player, false);
  if (_upgradeBuilding != nullptr) _upgradeBuilding->OnUpgradeZoneTriggerExit(other);
  if (TextureRenderCamBehaviour* preview = TextureRenderCamBehaviour::BoundInstance()) preview->DisableCameras();
}

void UpgradeZoneDoorTrigger::Awake() { _upgradeBuilding = GetGameObject().GetComponentInParent<UpgradeBuilding>(true); }

void UpgradeZoneDoorTrigger::OnTriggerEnter(engine::Collider& other) {
  if (PlayerTriggerOf(other) != nullptr) Open();
}

void UpgradeZoneDoorTrigger::OnTriggerExit(engine::Collider& other) {
  if (PlayerTriggerOf(other) != nullptr) Close();
}

void UpgradeZoneDoorTrigger::Open() {
  if (_upgradeBuilding == nullptr || !_upgradeBuilding->IsActive()) return;
  OnDoorOpened.Raise();
  Swing(kDoorDegrees);
}

void UpgradeZoneDoorTrigger::Close() {
  if (_upgradeBuilding == nullptr || !_upgradeBuilding->IsActive()) return;
  OnDoorClosed.Raise();
  Swing(-kDoorDegrees);
}

void UpgradeZoneDoorTrigger::Swing(float leftDegrees) {
  // Each turn is added to the leaf's current rotation, so a running turn must first jump to its
  // end. Closing a leaf at 40 of its 90 degrees then gives 90 - 90 = 0; without this it would end
  // at 40 - 90 = -50.
  _leftTween.Complete();
  _rightTween.Complete();
  auto turn = [](engine::GameObject* leaf, float degrees) {
    engine::Transform& t = leaf->GetTransform();
    return engine::TweenLocalRotate(t, t.LocalRotation() * engine::Quaternion::Euler(0, degrees, 0), kDoorSeconds)
        .SetEase(engine::Ease::OutQuart);
  };
  if (engine::GameObject* left = _doorLeft.Get()) _leftTween = turn(left, leftDegrees);
  // The right leaf turns by the opposite angle, mirroring the left; a missing leaf is skipped.
  if (engine::GameObject* right = _doorRight.Get()) _rightTween = turn(right, -leftDegrees);
}

void UpgradeZoneDoorTrigger::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_doorLeft", _doorLeft);
  engine::Field(v, "_doorRight", _doorRight);
}

}  // namespace airport
