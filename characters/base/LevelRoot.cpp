/*
 * Moves a character back under the level without shifting it; the height variant then overwrites
 * world y, and does so even when no level is loaded.
 */
#include "characters/base/LevelRoot.h"

#include "airport/game/LevelBehaviour.h"

namespace airport {

bool ParentUnderLevelRoot(engine::Transform& character) {
  LevelBehaviour* level = LevelBehaviour::Instance();
  if (level == nullptr) return false;
  character.SetParent(&level->GetTransform(), true);
  return true;
}

void ReturnToLevelAtHeight(engine::Transform& character, float height) {
  ParentUnderLevelRoot(character);
  engine::Vector3 p = character.Position();
  p.y = height;
  character.SetPosition(p);
}

}  // namespace airport
