// A slider: a value between a minimum and a maximum, set by code or by pressing and dragging on it.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

/// A press or drag sets the value from the pointer's place along the slider's own rect. The fill
/// rect's anchors follow the value.
class Slider final : public Selectable, public DragHandler, public InitializePotentialDragHandler {
  ENGINE_COMPONENT(Slider, "Engine.UI.Slider")

 public:
  [[nodiscard]] float MinValue() const { return minValue_; }
  [[nodiscard]] float MaxValue() const { return maxValue_; }
  void SetRange(float min, float max);
  [[nodiscard]] bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool on);
  [[nodiscard]] float Value() const { return value_; }
  /// Clamped to the range (rounded with whole numbers); raises OnValueChanged when it changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  [[nodiscard]] float NormalizedValue() const;
  void SetNormalizedValue(float t);
  [[nodiscard]] SliderDirection Direction() const { return direction_; }
  void SetDirection(SliderDirection d) { direction_ = d; }
  void SetFillRect(RectTransform* fill) { fillRect_ = fill; }
  Event<float> OnValueChanged;

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void VisitFields(FieldVisitor& v) override;
  void OnAfterDeserialize() override { SetValueWithoutNotify(value_); }

 private:
  [[nodiscard]] float Clamp(float v) const;
  void Set(float v, bool notify);
  void UpdateFromPointer(const PointerEventData& e);
  void UpdateVisuals();

  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Handle<RectTransform> fillRect_;
};

}  // namespace engine
