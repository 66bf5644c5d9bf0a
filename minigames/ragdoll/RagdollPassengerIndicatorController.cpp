/*
 * Keeps a marker on the floor beneath a passenger and colours it by what lies there.
 * ActivateIndicator and DeactivateIndicator switch the marker and a flag together, and Update
 * calls PlaceMarker while that flag is set. PlaceMarker does the ray cast, the move and the
 * colouring in one go.
 */
#include "minigames/ragdoll/RagdollPassengerIndicatorController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "minigames/ragdoll/RagdollMiniGameManager.h"
#include "minigames/ragdoll/VehicleSeatBehaviour.h"

namespace airport {

void RagdollPassengerIndicatorController::VisitFields(engine::FieldVisitor& v) {
  Component::VisitFields(v);
  engine::Field(v, "_indicator", _indicator);
  engine::Field(v, "_indicatorSprite", _indicatorSprite);
  engine::Field(v, "_correctSelectionColor", _correctSelectionColor);
  engine::Field(v, "_incorrectSelectionColor", _incorrectSelectionColor);
  engine::Field(v, "_rootBone", _rootBone);
}

void RagdollPassengerIndicatorController::ActivateIndicator() {
  if (engine::GameObject* marker = _indicator.Get()) marker->SetActive(true);
  _isActivated = true;
  // Placed at once, so the marker does not show at its old spot until the next Update.
  PlaceMarker();
}

void RagdollPassengerIndicatorController::DeactivateIndicator() {
  if (engine::GameObject* marker = _indicator.Get()) marker->SetActive(false);
  _isActivated = false;
}

void RagdollPassengerIndicatorController::Update() {
  if (_isActivated) PlaceMarker();
}

void RagdollPassengerIndicatorController::PlaceMarker() {
  engine::GameObject* marker = _indicator.Get();
  if (marker == nullptr) return;
  const engine::GameObject* bone = _rootBone.Get();
  const engine::Vector3 origin =
      (bone != nullptr ? bone->GetTransform().Position() : GetTransform().Position()) - engine::Vector3{0, 1, 0};
  const auto hit = engine::PhysicsSystem::Of(GetWorld()).Raycast(origin, engine::Vector3{0, -1, 0}, kRayLength);
  // With nothing below, the marker keeps its last position and colour.
  if (!hit || hit->collider == nullptr) return;
  const RagdollMiniGameManager* manager = RagdollMiniGameManager::Instance();
  const bool bus = manager != nullptr && manager->CurrentVehicleEnvironment == VehicleEnvironment::Bus;
  // Only x and z come from the hit; the height is a fixed world y. A hit at (2, 0.4, 7) in the bus
  // puts the marker at (2, 1.5, 7). Without a manager the plane's height is used.
  marker->GetTransform().SetPosition(engine::Vector3{hit->point.x, bus ? kBusHeight : kPlaneHeight, hit->point.z});
  const auto* seat = hit->collider->GetGameObject().GetComponent<VehicleSeatBehaviour>();
  if (engine::SpriteRenderer* sprite = _indicatorSprite.Get())
    sprite->SetColor(seat != nullptr && seat->IsSeatAvailable() ? _correctSelectionColor : _incorrectSelectionColor);
}

}  // namespace airport
