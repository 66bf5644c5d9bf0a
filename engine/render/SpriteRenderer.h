// A sprite drawn in the world: sprite name, tint colour, flips and sorting order.
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// Adds a sprite name, tint, flips and sorting order to Renderer as plain stored values, which the
// setters change without notifying anyone.
class SpriteRenderer final : public Renderer {
  ENGINE_COMPONENT(SpriteRenderer, "Engine.Render.SpriteRenderer")

 public:
  [[nodiscard]] const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  [[nodiscard]] Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  [[nodiscard]] bool FlipX() const { return flipX_; }
  void SetFlipX(bool on) { flipX_ = on; }
  [[nodiscard]] bool FlipY() const { return flipY_; }
  void SetFlipY(bool on) { flipY_ = on; }
  [[nodiscard]] int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // The base call comes first and must stay: it visits the bounds and material names and drops the
  // cached world box. The sprite's own fields need no such follow-up, since nothing in this class
  // is derived from them.
  void VisitFields(FieldVisitor& v) override {
    Renderer::VisitFields(v);
    Field(v, "_sprite", sprite_);
    Field(v, "_color", color_);
    Field(v, "_flipX", flipX_);
    Field(v, "_flipY", flipY_);
    Field(v, "_sortingOrder", sortingOrder_);
  }

 private:
  std::string sprite_;
  Color color_ = Color::White();
  bool flipX_ = false;
  bool flipY_ = false;
  int sortingOrder_ = 0;
};

}  // namespace engine
