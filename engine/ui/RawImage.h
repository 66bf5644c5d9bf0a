// A UI image of a texture or render target (the preview pictures, full-screen touch blockers).
#pragma once

#include <string>

#include "engine/render/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage final : public Graphic {
  ENGINE_COMPONENT(RawImage, "Engine.UI.RawImage")

 public:
  /// Texture or render-texture name.
  [[nodiscard]] const std::string& Texture() const { return texture_; }
  void SetTexture(std::string texture) { texture_ = std::move(texture); }
  [[nodiscard]] Rect UvRect() const { return uvRect_; }
  void SetUvRect(Rect r) { uvRect_ = r; }

  void VisitFields(FieldVisitor& v) override {
    Graphic::VisitFields(v);
    Field(v, "_texture", texture_);
    Vector2 pos{uvRect_.x, uvRect_.y};
    Vector2 size{uvRect_.width, uvRect_.height};
    Field(v, "_uvPosition", pos);
    Field(v, "_uvSize", size);
    uvRect_ = Rect{pos.x, pos.y, size.x, size.y};
  }

 private:
  std::string texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
