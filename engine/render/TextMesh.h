// Text drawn in the world (3D text): the string, its colour and size.
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// Adds a string, colour and font size to Renderer as plain stored values; the setters neither
// check them nor recompute the bounds.
class TextMesh final : public Renderer {
  ENGINE_COMPONENT(TextMesh, "Engine.Render.TextMesh")

 public:
  [[nodiscard]] const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  [[nodiscard]] Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  [[nodiscard]] float FontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }

  // Calls the base first so bounds and material names are visited too; without it they would be
  // left out for text objects.
  void VisitFields(FieldVisitor& v) override {
    Renderer::VisitFields(v);
    Field(v, "_text", text_);
    Field(v, "_color", color_);
    Field(v, "_fontSize", fontSize_);
  }

 private:
  std::string text_;
  Color color_ = Color::White();
  float fontSize_ = 36;
};

}  // namespace engine
