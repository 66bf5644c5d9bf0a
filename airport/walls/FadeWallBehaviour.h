// A wall that fades out while the player stands behind it and comes back after.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"

namespace airport {

/// On a wall (layer Walls) with a renderer. Fade: rendering mode 1 at once, and 0.1 s of real time
/// later the wall's own material fades to alpha 0.2 in 0.25 s; then the restore waits 0.25 s and
/// brings the alpha back to 1 in 0.5 s, and the rendering mode to 0. A fade asked for while one is
/// under way does nothing; one asked for during the restore takes the wall back down (the restore
/// is killed before its fade-in), so a wall in front of the player stays faded. Fades run in game
/// time. Without a renderer nothing happens.
class FadeWallBehaviour final : public engine::Component {
  ENGINE_COMPONENT(FadeWallBehaviour, "FadeWallBehaviour")

 public:
  static constexpr const char* RenderingMode = "_RenderingMode";
  static constexpr const char* SrcBlend = "_SrcBlend";
  static constexpr const char* DstBlend = "_DstBlend";
  static constexpr float FadeDelay = 0.1f;  ///< real seconds before the fade-out
  static constexpr float FadedAlpha = 0.2f;
  static constexpr float FadeOutSeconds = 0.25f;
  static constexpr float RestoreDelay = 0.25f;
  static constexpr float FadeInSeconds = 0.5f;

  void Fade();
  void Restore();
  [[nodiscard]] bool IsFade() const { return _isFade; }

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Handle<engine::Renderer> _renderer;
  bool _isFade = false;
};

}  // namespace airport
