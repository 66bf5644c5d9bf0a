/*
 * Swaps sets of face objects: the set shown last is hidden, the new one shown and remembered for
 * the next switch.
 */
#include "characters/feedback/FaceBehaviour.h"

#include "engine/core/FieldVisitor.h"

namespace airport {

void FaceBehaviour::SwitchFace(const Face& faceElements) {
  const Face next = faceElements;  // may be the shown face itself
  for (const auto& part : _currentFaceElements)
    if (engine::GameObject* go = part.Get()) go->SetActive(false);
  // Showing follows hiding, so an object listed in both faces ends up active.
  for (const auto& part : next)
    if (engine::GameObject* go = part.Get()) go->SetActive(true);
  _currentFaceElements = next;
}

void FaceBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_happyFace", _happyFace);
  engine::Field(v, "_sleepyFace", _sleepyFace);
}

}  // namespace airport
