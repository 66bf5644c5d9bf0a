// Marks the level object whose renderer carries the shared palette materials.
#pragma once

#include "engine/core/Component.h"

namespace airport {

/// An empty marker; "first found" lookups take the first one in the loaded scenes.
class Palette final : public engine::Component {
  ENGINE_COMPONENT(Palette, "Palette")
};

}  // namespace airport
