// Decides a root canvas's scale factor: constant, or matched to a reference resolution.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

/// With ScaleWithScreenSize the factor is 2^lerp(log2(w / refW), log2(h / refH), match), match 0
/// following the width and 1 the height.
class CanvasScaler final : public Component {
  ENGINE_COMPONENT(CanvasScaler, "Engine.UI.CanvasScaler")

 public:
  [[nodiscard]] ScaleMode GetScaleMode() const { return mode_; }
  void SetScaleMode(ScaleMode m) { mode_ = m; }
  [[nodiscard]] Vector2 ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 r) { referenceResolution_ = r; }
  [[nodiscard]] float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m) { match_ = m; }
  void SetScaleFactor(float f) { scaleFactor_ = f; }
  /// The factor for a screen of `screen` pixels.
  [[nodiscard]] float ScaleFactorFor(Vector2 screen) const;

  void VisitFields(FieldVisitor& v) override;

 private:
  ScaleMode mode_ = ScaleMode::ConstantPixelSize;
  float scaleFactor_ = 1;
  Vector2 referenceResolution_{1125, 2436};
  float match_ = 0;
};

}  // namespace engine
