// The player's model part: faces the joystick's direction.
#pragma once

#include "characters/base/CharacterModelController.h"

namespace airport {

class PlayerModelController final : public CharacterModelController {
  ENGINE_COMPONENT(PlayerModelController, "PlayerModelController")

 public:
  PlayerModelController() = default;
  PlayerModelController(const PlayerModelController& other) = default;

  /// Turns the model to (D.x, 0, D.y) for a joystick direction D that is not (nearly) zero.
  void ModelUpdate();
};

}  // namespace airport
