// The store building: buying it opens its store.
#pragma once

#include "airport/buildings/BuildingControllerBase.h"

namespace airport {

class StoreController final : public BuildingControllerBase {
  ENGINE_COMPONENT(StoreController, "StoreController")
};

}  // namespace airport
