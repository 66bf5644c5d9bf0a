// Base of every drawn UI element: colour, raycast target, its rect and canvas, and the hit test.
#pragma once

#include <cstddef>
#include <optional>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

/// A graphic takes part in hit tests while it is a raycast target, enabled on an active object,
/// under a shown canvas, and no canvas group over it stops raycasts. A RectTransform is added to
/// its object when missing.
class Graphic : public Component {
 public:
  [[nodiscard]] Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  /// The colour's alpha (tweens bind here).
  [[nodiscard]] float Alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  [[nodiscard]] bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  [[nodiscard]] RectTransform* GetRectTransform() const;
  /// The nearest canvas over the graphic; null when it is not under one.
  [[nodiscard]] Canvas* GetCanvas() const;
  /// True when it may be hit at all (the rules above, without the point).
  [[nodiscard]] bool IsRaycastable() const;
  /// Where `screen` meets the graphic's rect, when inside it. Screen-space canvases test in pixels;
  /// world-space canvases cast through their event camera.
  [[nodiscard]] std::optional<RaycastResult> Raycast(Vector2 screen) const;

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Slot in the event system's registry (internal).
  std::size_t registryIndex = static_cast<std::size_t>(-1);

 protected:
  Graphic() = default;
  Graphic(const Graphic& other);

 private:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace engine
