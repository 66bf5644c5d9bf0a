// The player's model part: faces the joystick's direction, sits its body on the ginger ride and
// wears the skins.
#pragma once

#include <string>
#include <vector>

#include "characters/base/CharacterModelController.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/MeshRenderer.h"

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

  /// The body renderer takes the material of that name (shared; an empty name changes nothing).
  void ApplyColor(const std::string& skinMat);
  /// The face shows when `faceVisibility`; the body renderer takes `outfitMesh`; the hat and the
  /// watch show only when their mesh is given, and take it; every glow stick shows when
  /// `hasGlowSticks`. Parts the content does not name are skipped.
  void ApplyOutfit(const std::string& outfitMesh, const std::string& hatMesh, const std::string& watchMesh,
                   bool hasGlowSticks, bool faceVisibility);

  /// Where a bought building's unlocked-area sprite appears and falls to, and its template.
  [[nodiscard]] engine::GameObject* UnlockAreaSpawnPoint() const { return _unlockAreaSpawnPoint.Get(); }
  [[nodiscard]] engine::GameObject* UnlockAreaFallPoint() const { return _unlockAreaFallPoint.Get(); }
  [[nodiscard]] engine::GameObject* UnlockAreaSpriteRef() const { return _unlockAreaSpriteRef.Get(); }

  void VisitFields(engine::FieldVisitor& v) override {
    engine::Field(v, "playerFace", playerFace);
    engine::Field(v, "_modelBody", _modelBody);
    engine::Field(v, "_skinnedMeshRenderer", _skinnedMeshRenderer);
    engine::Field(v, "_hatMeshFilter", _hatMeshFilter);
    engine::Field(v, "_watchMeshFilter", _watchMeshFilter);
    engine::Field(v, "_glowSticks", _glowSticks);
    engine::Field(v, "_unlockAreaSpawnPoint", _unlockAreaSpawnPoint);
    engine::Field(v, "_unlockAreaFallPoint", _unlockAreaFallPoint);
    engine::Field(v, "_unlockAreaSpriteRef", _unlockAreaSpriteRef);
  }

  engine::Handle<engine::GameObject> playerFace;
  /// The body lifted onto the ginger (content).
  engine::Handle<engine::GameObject> _modelBody;
  /// The body's renderer, which takes the skins' materials and outfit meshes.
  engine::Handle<engine::SkinnedMeshRenderer> _skinnedMeshRenderer;
  engine::Handle<engine::MeshFilter> _hatMeshFilter;
  engine::Handle<engine::MeshFilter> _watchMeshFilter;
  std::vector<engine::Handle<engine::GameObject>> _glowSticks;
  engine::Handle<engine::GameObject> _unlockAreaSpawnPoint;
  engine::Handle<engine::GameObject> _unlockAreaFallPoint;
  engine::Handle<engine::GameObject> _unlockAreaSpriteRef;
};

}  // namespace airport
