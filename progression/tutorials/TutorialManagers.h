// The level's tutorial managers, referenced by the level's environment.
#pragma once

#include "engine/core/Component.h"

namespace airport {

class MainTutorialManager final : public engine::Component {
  ENGINE_COMPONENT(MainTutorialManager, "MainTutorialManager")
};
class ShopTutorialManager final : public engine::Component {
  ENGINE_COMPONENT(ShopTutorialManager, "ShopTutorialManager")
};
class VIPTutorialManager final : public engine::Component {
  ENGINE_COMPONENT(VIPTutorialManager, "VIPTutorialManager")
};
class CateringTutorialManager final : public engine::Component {
  ENGINE_COMPONENT(CateringTutorialManager, "CateringTutorialManager")
};

}  // namespace airport
