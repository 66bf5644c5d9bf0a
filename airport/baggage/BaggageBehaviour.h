// A passenger's baggage piece, a child of its model; the belts and drop points move it.
#pragma once

#include "engine/core/Component.h"

namespace airport {

class BaggageBehaviour final : public engine::Component {
  ENGINE_COMPONENT(BaggageBehaviour, "BaggageBehaviour")
};

}  // namespace airport
