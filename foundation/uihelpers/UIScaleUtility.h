// Scales a UI element by how much wider or narrower the screen is than the reference shape.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"

namespace airport {

/// The target is `_content` when `_scaleContent` is set (the object's first child when `_content`
/// is empty) and the object itself otherwise. When enabled: `_initScale` takes the target's local
/// scale, which is then multiplied by (screen aspect / reference aspect), limited to 0.5 ..
/// `_clampScale`. When disabled: the target gets `_initScale` back.
class UIScaleUtility final : public engine::Component {
  ENGINE_COMPONENT(UIScaleUtility, "UIScaleUtility")

 public:
  static constexpr float kMinimumScale = 0.5f;

  engine::Vector2 _referenceResolution{1125, 2436};
  float _clampScale = 1.7f;
  bool _scaleContent = false;
  engine::Handle<engine::GameObject> _content;
  /// The target's scale when last enabled.
  engine::Vector3 _initScale{1, 1, 1};

  /// The factor for the current screen.
  [[nodiscard]] float Factor() const;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  [[nodiscard]] engine::Transform* Target() const;
};

}  // namespace airport
