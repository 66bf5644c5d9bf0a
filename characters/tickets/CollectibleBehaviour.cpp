/*
 * Holds what the piece kinds share: switching the renderer, which does nothing when its handle is
 * empty, and passing the two set-up fields to a visitor.
 */
#include "characters/tickets/CollectibleBehaviour.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Renderer.h"

namespace airport {

void CollectibleBehaviour::ToggleRenderer(bool isEnabled) {
  if (engine::Renderer* renderer = CollectibleRenderer.Get()) renderer->SetEnabled(isEnabled);
}

void CollectibleBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_collectibleType", _collectibleType);
  engine::Field(v, "CollectibleRenderer", CollectibleRenderer);
}

}  // namespace airport
