// The model part of a character (on the object or a child): its model, colours and outfits.
#pragma once

#include "engine/core/Component.h"

namespace airport {

class CharacterModelController : public engine::Component {
  ENGINE_COMPONENT(CharacterModelController, "CharacterModelController")

 public:
  CharacterModelController() = default;
  CharacterModelController(const CharacterModelController& other) = default;
  void Awake() override {}
};

}  // namespace airport
