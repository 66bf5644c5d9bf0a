// The rectangle of a UI element: anchors in its parent's rect, pivot, size and anchored position.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/render/Rect.h"

namespace engine {

class Canvas;

/// The element's position lives in its object's Transform (so anything that moves transforms moves
/// elements). anchoredPosition is the transform's local position measured from the anchor
/// reference point in the parent's rect: parent.min + parent.size * (anchorMin + (anchorMax -
/// anchorMin) * pivot). Size = parent.size * (anchorMax - anchorMin) + sizeDelta. The parent rect
/// is the parent object's RectTransform rect (a zero rect when it has none). A root screen-space
/// canvas's rect is driven by the screen. There is no layout pass: a parent's resize changes the
/// size of stretched children at once, but moves no child.
class RectTransform final : public Component {
  ENGINE_COMPONENT(RectTransform, "Engine.UI.RectTransform")

 public:
  enum class Axis { Horizontal, Vertical };

  [[nodiscard]] Vector2 AnchorMin() const { return anchorMin_; }
  [[nodiscard]] Vector2 AnchorMax() const { return anchorMax_; }
  /// Keeps the anchored position (the element moves with the new anchors).
  void SetAnchorMin(Vector2 a);
  void SetAnchorMax(Vector2 a);
  void SetAnchors(Vector2 min, Vector2 max);
  [[nodiscard]] Vector2 Pivot() const { return pivot_; }
  /// Keeps the local position, so the rect moves around the new pivot (as common engines do).
  void SetPivot(Vector2 p) { pivot_ = p; }
  [[nodiscard]] Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 s) { sizeDelta_ = s; }
  [[nodiscard]] Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);

  /// The rect in local space, relative to the pivot (x, y = bottom-left corner).
  [[nodiscard]] Rect GetRect() const;
  [[nodiscard]] Vector2 Size() const { return GetRect().Size(); }
  /// Makes the size along `axis` equal `size` with the current anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  /// World-space corners: bottom-left, top-left, top-right, bottom-right.
  [[nodiscard]] std::array<Vector3, 4> GetWorldCorners() const;

  /// The parent object's rect transform; null at the root or under a plain object.
  [[nodiscard]] RectTransform* ParentRect() const;
  /// The nearest canvas on this object or above it.
  [[nodiscard]] Canvas* GetCanvas() const;

  void VisitFields(FieldVisitor& v) override;

 private:
  [[nodiscard]] Rect ParentRectValue() const;
  [[nodiscard]] Vector2 AnchorReference(const Rect& parent) const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
