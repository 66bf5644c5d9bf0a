// Editing aids on the player: it keeps the movement part at hand and does nothing in the game.
#pragma once

#include "characters/player/PlayerMovementController.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace airport {

class PlayerEditorActions final : public engine::Component {
  ENGINE_COMPONENT(PlayerEditorActions, "PlayerEditorActions")

 public:
  [[nodiscard]] PlayerMovementController* GetPlayerMovementController() const {
    return _playerMovementController.Get();
  }

  void Awake() override { _playerMovementController = GetGameObject().GetComponent<PlayerMovementController>(); }

 private:
  engine::Handle<PlayerMovementController> _playerMovementController;
};

}  // namespace airport
