/*
 * Keeps a duplicate-free list of emoji holders and, on every `_invokeFrame`-th update, asks the
 * ones still alive to turn. Handles whose holder is gone are skipped there and dropped at the next
 * removal.
 */
#include "characters/feedback/EmotionalManager.h"

#include <algorithm>

#include "characters/feedback/EmotionalBehaviour.h"
#include "engine/core/FieldVisitor.h"

namespace airport {

void EmotionalManager::AddEmotionalBehaviour(EmotionalBehaviour* emotionalBehaviour) {
  if (emotionalBehaviour == nullptr) return;
  for (const auto& h : _emotionalBehaviours)
    if (h.Get() == emotionalBehaviour) return;
  _emotionalBehaviours.emplace_back(emotionalBehaviour);
}

void EmotionalManager::RemoveEmotionalBehaviour(EmotionalBehaviour* emotionalBehaviour) {
  std::erase_if(_emotionalBehaviours,
                [emotionalBehaviour](const auto& h) { return h.Get() == nullptr || h.Get() == emotionalBehaviour; });
}

void EmotionalManager::Update() {
  const int frames = _invokeFrame > 0 ? _invokeFrame : 1;
  // With 5 the counter runs 1, 2, 3, 4, 0, so the fifth call turns the holders; a zero or negative
  // setting counts as 1.
  _invokeCounter = (_invokeCounter + 1) % frames;
  if (_invokeCounter != 0) return;
  for (std::size_t i = 0; i < _emotionalBehaviours.size(); ++i)
    if (EmotionalBehaviour* holder = _emotionalBehaviours[i].Get()) holder->UpdateRotation();
}

void EmotionalManager::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "_invokeFrame", _invokeFrame); }

}  // namespace airport
