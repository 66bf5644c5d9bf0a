// A full-screen image that darkens what lies behind it and blocks touches while it is enabled.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace airport {

/// On an object with an engine::RawImage. Each time it is enabled the image takes `_firstColor`
/// at once and is tweened to `_endColor` over 0.2 s of scaled time (a tween still running from an
/// earlier enable is killed first). The image blocks touches through its own raycast target.
class RaycastPreventer final : public engine::Component {
  ENGINE_COMPONENT(RaycastPreventer, "RaycastPreventer")

 public:
  static constexpr float kFadeDuration = 0.2f;

  engine::Color _firstColor{0, 0, 0, 0};
  engine::Color _endColor{0, 0, 0, 0.5f};

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
};

}  // namespace airport
