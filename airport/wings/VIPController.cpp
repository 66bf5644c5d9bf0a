/*
 * Swaps one set of scene objects for another when the building opens. A purchase arrives through
 * ActivateBuilding and a restored save through Initialize, and both run the same swap after the
 * base class has done its part.
 */
#include "airport/wings/VIPController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"

namespace airport {

void VIPController::SwapObjects() {
  for (const auto& h : _destroyOnActivation)
    if (engine::GameObject* go = h.Get()) GetWorld().Destroy(*go);
  for (const auto& h : _enableOnActivation)
    if (engine::GameObject* go = h.Get()) go->SetActive(true);
}

void VIPController::Initialize(bool currentStatus) {
  BuildingControllerBase::Initialize(currentStatus);
  // A building still closed leaves both lists untouched.
  if (currentStatus) SwapObjects();
}

void VIPController::ActivateBuilding() {
  BuildingControllerBase::ActivateBuilding();
  // The swap has no guard of its own and runs on every call, so it relies on the null checks to
  // pass over empty handles.
  SwapObjects();
}

void VIPController::VisitFields(engine::FieldVisitor& v) {
  BuildingControllerBase::VisitFields(v);
  engine::Field(v, "_destroyOnActivation", _destroyOnActivation);
  engine::Field(v, "_enableOnActivation", _enableOnActivation);
}

}  // namespace airport
