/*
 * Works out where a passenger goes on one stand, and hides the seat of a Standing stand at Start.
 */
#include "airport/stages/StandingBehaviour.h"

#include "engine/core/FieldVisitor.h"

namespace airport {

engine::Vector3 StandingBehaviour::StandingPoint() const {
  if (_standingType == StandingType::Sitting) {
    // Read on each call, so a moved sit point is followed; a missing one falls through to the
    // stand's position.
    if (engine::GameObject* sit = _sitPoint.Get()) return sit->GetTransform().Position();
  }
  return GetTransform().Position();
}

void StandingBehaviour::Start() {
  if (_standingType == StandingType::Standing) {
    if (engine::GameObject* seat = _seat.Get()) seat->SetActive(false);
  }
}

void StandingBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_sitPoint", _sitPoint);
  engine::Field(v, "_seat", _seat);
  engine::Field(v, "_standingType", _standingType);
}

}  // namespace airport
