// The player's model part: faces the joystick's direction and sits its body on the ginger ride.
#pragma once

#include "characters/base/CharacterModelController.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace airport {

class PlayerModelController final : public CharacterModelController {
  ENGINE_COMPONENT(PlayerModelController, "PlayerModelController")

 public:
  PlayerModelController() = default;
  PlayerModelController(const PlayerModelController& other) = default;

  /// Turns the model to (D.x, 0, D.y) for a joystick direction D that is not (nearly) zero.
  void ModelUpdate();
  /// The body's local position: (0, 0.135, 0) on the ginger, (0, 0, 0) off it; nothing without a body.
  void PutModelOnGinger(bool isActive);
  /// Height of the body above the model while it rides the ginger.
  static constexpr float GingerBodyHeight = 0.135f;

  /// Where a bought building's unlocked-area sprite appears and falls to, and its template.
  [[nodiscard]] engine::GameObject* UnlockAreaSpawnPoint() const { return _unlockAreaSpawnPoint.Get(); }
  [[nodiscard]] engine::GameObject* UnlockAreaFallPoint() const { return _unlockAreaFallPoint.Get(); }
  [[nodiscard]] engine::GameObject* UnlockAreaSpriteRef() const { return _unlockAreaSpriteRef.Get(); }

  void VisitFields(engine::FieldVisitor& v) override {
    engine::Field(v, "_modelBody", _modelBody);
    engine::Field(v, "_unlockAreaSpawnPoint", _unlockAreaSpawnPoint);
    engine::Field(v, "_unlockAreaFallPoint", _unlockAreaFallPoint);
    engine::Field(v, "_unlockAreaSpriteRef", _unlockAreaSpriteRef);
  }

  /// The body lifted onto the ginger (content).
  engine::Handle<engine::GameObject> _modelBody;
  engine::Handle<engine::GameObject> _unlockAreaSpawnPoint;
  engine::Handle<engine::GameObject> _unlockAreaFallPoint;
  engine::Handle<engine::GameObject> _unlockAreaSpriteRef;
};

}  // namespace airport
