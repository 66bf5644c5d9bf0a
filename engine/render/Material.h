// A material: named float, colour, vector and texture values a shader would read.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace engine {

/// Values by property name ("_BaseMap", "_Color", "_RenderingMode"). A missing value reads as the
/// given fallback. Shared materials are held by shared_ptr; an instance is a copy.
class Material {
 public:
  explicit Material(std::string name = {}) : name_(std::move(name)) {}

  [[nodiscard]] const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  void SetFloat(std::string_view property, float value) { floats_[std::string(property)] = value; }
  [[nodiscard]] float GetFloat(std::string_view property, float fallback = 0) const;
  void SetColor(std::string_view property, Color value) { colors_[std::string(property)] = value; }
  [[nodiscard]] Color GetColor(std::string_view property, Color fallback = Color::White()) const;
  /// "_Color" is the main colour.
  void SetColor(Color value) { SetColor("_Color", value); }
  [[nodiscard]] Color GetColor() const { return GetColor("_Color"); }
  void SetTexture(std::string_view property, std::string texture) {
    textures_[std::string(property)] = std::move(texture);
  }
  [[nodiscard]] std::string GetTexture(std::string_view property) const;
  void SetTextureOffset(std::string_view property, Vector2 offset) { offsets_[std::string(property)] = offset; }
  [[nodiscard]] Vector2 GetTextureOffset(std::string_view property) const;
  void SetTextureScale(std::string_view property, Vector2 scale) { scales_[std::string(property)] = scale; }
  [[nodiscard]] Vector2 GetTextureScale(std::string_view property) const;
  [[nodiscard]] bool HasProperty(std::string_view property) const;

 private:
  std::string name_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, std::string, std::less<>> textures_;
  std::map<std::string, Vector2, std::less<>> offsets_;
  std::map<std::string, Vector2, std::less<>> scales_;
};

/// A renderer's material slots.
using MaterialList = std::vector<std::shared_ptr<Material>>;

}  // namespace engine
