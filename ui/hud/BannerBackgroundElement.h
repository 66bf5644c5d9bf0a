// The strip behind the banner ad at the bottom of the screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace airport {

/// At start, with forced ads off, its image is disabled for the run; with them on the strip sits
/// on the safe area's bottom edge, centred on half its right edge, and reaches down over the part
/// of the screen outside the safe area.
class BannerBackgroundElement final : public engine::Component {
  ENGINE_COMPONENT(BannerBackgroundElement, "BannerBackgroundElement")

 public:
  /// Disables the image.
  void Disable();
  [[nodiscard]] bool IsShown() const;

  void Start() override;

 private:
  void Adjust();

  engine::Handle<engine::RectTransform> _rectTransform;
  engine::Handle<engine::Image> _image;
};

}  // namespace airport
