// The level's skins: the assets, putting a colour or an outfit on the player and on the popup's
// turning preview, and the last applied skins put on again at the start.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "foundation/singletons/SingletonBehaviour.h"
#include "progression/rewards/SkinDataColor.h"
#include "progression/rewards/SkinDataOutfit.h"

namespace airport {

class SkinPopup;

/// A scene singleton of each level. When it starts it finds the skin popup (inactive too), gives
/// each skin list its id 1 when the list is empty, has the popup build its tabs, writes the skin
/// switch's mirror and, with "skinSystemEnabled" on, puts on the first colour and the first outfit
/// whose ids are the last applied ones (with the switch off nothing is put on; the popup works).
class SkinManager final : public SingletonBehaviour<SkinManager> {
  ENGINE_COMPONENT(SkinManager, "SkinManager")

 public:
  /// Degrees per second of frame time the preview model turns about its vertical axis.
  static constexpr float kPreviewDegreesPerSecond = 30.0f;

  SkinManager() = default;
  SkinManager(const SkinManager& other);

  /// The player's body and the preview take the colour's material; the colour becomes the last
  /// applied one and the colour tab selects its button (when it has one).
  void ApplyColor(const SkinDataColor& color);
  /// The player and the preview take the outfit (hat and watch shown only with their meshes, the
  /// glow sticks with HasGlowSticks); the outfit becomes the last applied one and, unless it is
  /// private, the outfit tab selects its button.
  void ApplyOutfit(const SkinDataOutfit& outfit);
  /// Shows the preview with its model turned back and turning (at the end of each frame), or
  /// hides it and stops the turning.
  void ToggleContent(bool isActive);

  [[nodiscard]] const std::vector<engine::Handle<SkinDataColor>>& SkinDataColors() const { return _skinDataColor; }
  [[nodiscard]] const std::vector<engine::Handle<SkinDataOutfit>>& SkinDataOutfits() const { return _skinDataOutfit; }
  [[nodiscard]] SkinPopup* Popup() const;
  [[nodiscard]] bool IsPreviewTurning() const;

  void VisitFields(engine::FieldVisitor& v) override;
  void Start() override;

  engine::Handle<engine::GameObject> _content;
  engine::Handle<engine::GameObject> _modelTransform;
  std::vector<engine::Handle<SkinDataColor>> _skinDataColor;
  std::vector<engine::Handle<SkinDataOutfit>> _skinDataOutfit;
  engine::Handle<engine::SkinnedMeshRenderer> _rendTextModelSkinnedMeshRenderer;
  engine::Handle<engine::MeshFilter> _hatMeshFilter;
  engine::Handle<engine::MeshFilter> _watchMeshFilter;
  std::vector<engine::Handle<engine::GameObject>> _glowSticks;

 protected:
  void OnAwake() override {}

 private:
  static engine::Routine RotateRoutine(engine::Handle<SkinManager> self);

  engine::Handle<SkinPopup> _skinPopup;
  engine::RoutineId _rotateCoroutine;
};

}  // namespace airport
