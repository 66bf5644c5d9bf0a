/*
 * Finds the movement controller of the loaded level's player and sets or resets its speed. Both
 * functions go through one lookup.
 */
#include "ui/templates/LevelPlayerSpeed.h"

#include "airport/game/LevelBehaviour.h"
#include "characters/player/PlayerController.h"
#include "characters/player/PlayerMovementController.h"

namespace airport {

namespace {

PlayerMovementController* LevelPlayerMovement() {
  // No bound level, player or controller gives nullptr, which makes both callers do nothing.
  if (LevelBehaviour::BoundInstance() == nullptr) return nullptr;
  PlayerController* player = PlayerController::Find();
  return player != nullptr ? player->GetPlayerMovementController() : nullptr;
}

}  // namespace

void StopLevelPlayer() {
  if (PlayerMovementController* movement = LevelPlayerMovement()) movement->SetSpeed(0, 0);
}

void RestoreLevelPlayer(float delay) {
  if (PlayerMovementController* movement = LevelPlayerMovement()) movement->ResetSpeed(delay);
}

}  // namespace airport
