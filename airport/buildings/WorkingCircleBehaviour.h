// The ring on the floor of a building's work spot; workers stand on it.
#pragma once

#include "engine/core/Component.h"

namespace airport {

/// Its pulse while the player works is added with the buildings; here it only marks the spot.
class WorkingCircleBehaviour final : public engine::Component {
  ENGINE_COMPONENT(WorkingCircleBehaviour, "WorkingCircleBehaviour")
};

}  // namespace airport
