// A UI image: sprite, fill amount and fill settings (the fill's look is the renderer's business).
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

// The setters only store values: none redraws, and none changes another setting, so choosing a
// fill method does not make the type Filled.
class Image final : public Graphic {
  ENGINE_COMPONENT(Image, "Engine.UI.Image")

 public:
  [[nodiscard]] const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  [[nodiscard]] ImageType Type() const { return type_; }
  void SetType(ImageType t) { type_ = t; }
  /// 0..1 (clamped).
  [[nodiscard]] float FillAmount() const { return fillAmount_; }
  // Out-of-range values are pulled to the nearer end: -0.2 is stored as 0 and 1.5 as 1.
  void SetFillAmount(float f) { fillAmount_ = f < 0 ? 0 : (f > 1 ? 1 : f); }
  [[nodiscard]] FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  [[nodiscard]] int FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int o) { fillOrigin_ = o; }
  [[nodiscard]] bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on) { fillClockwise_ = on; }
  [[nodiscard]] bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }

  // The base class goes first, so colour and raycast target are visited ahead of the image's own
  // fields. The fields are handed over directly, without passing through the setters.
  void VisitFields(FieldVisitor& v) override {
    Graphic::VisitFields(v);
    Field(v, "_sprite", sprite_);
    Field(v, "_type", type_);
    Field(v, "_fillAmount", fillAmount_);
    Field(v, "_fillMethod", fillMethod_);
    Field(v, "_fillOrigin", fillOrigin_);
    Field(v, "_fillClockwise", fillClockwise_);
    Field(v, "_preserveAspect", preserveAspect_);
  }
  // Loading writes fillAmount_ through VisitFields and so bypasses the clamp; running the loaded
  // value through the setter restores the 0..1 range.
  void OnAfterDeserialize() override { SetFillAmount(fillAmount_); }

 private:
  std::string sprite_;
  ImageType type_ = ImageType::Simple;
  float fillAmount_ = 1;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

}  // namespace engine
