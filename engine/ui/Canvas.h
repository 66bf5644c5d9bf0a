// A canvas: the root of a UI tree, drawn over the screen or placed in the world.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/render/Camera.h"

namespace engine {

class RenderSystem;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

/// A root screen-space canvas covers the screen: its object is placed at the screen centre with
/// the scale factor, so its world space is screen pixels (a screen-space canvas with a camera is
/// laid out the same way headless). A world-space canvas keeps its own transform and size and is
/// seen through its world camera (or the main camera). Overlay canvases are on top of all others;
/// among the rest, and within a kind, higher sorting orders are on top. A nested canvas keeps its
/// root's order unless it overrides sorting. A disabled canvas hides and blocks nothing below it.
class Canvas final : public Component {
  ENGINE_COMPONENT(Canvas, "Engine.UI.Canvas")

 public:
  Canvas() = default;
  Canvas(const Canvas& other);

  [[nodiscard]] RenderMode GetRenderMode() const;
  void SetRenderMode(RenderMode mode);
  [[nodiscard]] int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  [[nodiscard]] bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on) { overrideSorting_ = on; }
  [[nodiscard]] Camera* WorldCamera() const { return worldCamera_.Get(); }
  void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }

  [[nodiscard]] bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
  [[nodiscard]] Canvas* ParentCanvas() const;
  [[nodiscard]] Canvas* RootCanvas() const;
  /// The sorting order that decides this canvas's place: its own when it is a root or overrides
  /// sorting, else its parent canvas's.
  [[nodiscard]] int EffectiveSortingOrder() const;
  /// True when the root lays out in screen pixels (not world space).
  [[nodiscard]] bool IsScreenSpace() const;
  /// Pixels per canvas unit (from a CanvasScaler on the root canvas; 1 without one).
  [[nodiscard]] float ScaleFactor() const;
  /// The camera through which screen points reach this canvas's elements; null for screen space.
  [[nodiscard]] Camera* EventCamera() const;
  /// True while this canvas and every canvas above it are enabled on active objects.
  [[nodiscard]] bool IsShown() const;

  /// Places a root screen-space canvas over the current screen (done when enabled and when the
  /// resolution changes; the event system also does it before hit tests).
  void Sync();
  /// The screen size in pixels.
  [[nodiscard]] Vector2 ScreenSize() const;

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderMode mode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  Handle<Camera> worldCamera_;
  ScopedConnection resolutionChanged_;
  mutable RenderSystem* render_ = nullptr;  // the world's, found on first use
};

}  // namespace engine
