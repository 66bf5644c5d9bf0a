// Leaves an object in the scene undrawn: removes its renderer, its mesh holder and itself.
#pragma once

#include "engine/core/Component.h"

namespace airport {

/// When created: destroys the object's renderer and mesh filter when it has them, then itself.
class DestroyRenderer final : public engine::Component {
  ENGINE_COMPONENT(DestroyRenderer, "DestroyRenderer")

 public:
  void Awake() override;
};

}  // namespace airport
