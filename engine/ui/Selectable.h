// Base of interactive UI elements: interactable flag, colour block, pressed and highlighted state.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// Tints a renderer multiplies into the target graphic per state.
struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;

  void VisitFields(FieldVisitor& v) {
    Field(v, "_normalColor", normalColor);
    Field(v, "_highlightedColor", highlightedColor);
    Field(v, "_pressedColor", pressedColor);
    Field(v, "_selectedColor", selectedColor);
    Field(v, "_disabledColor", disabledColor);
    Field(v, "_colorMultiplier", colorMultiplier);
    Field(v, "_fadeDuration", fadeDuration);
  }
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
 public:
  [[nodiscard]] bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  /// Its own flag and every canvas group over it allow interaction.
  [[nodiscard]] bool IsInteractable() const;
  /// Enabled on an active object.
  [[nodiscard]] bool IsActive() const { return IsActiveAndEnabled(); }
  [[nodiscard]] ColorBlock& Colors() { return colors_; }
  [[nodiscard]] const ColorBlock& Colors() const { return colors_; }
  void SetColors(const ColorBlock& c) { colors_ = c; }
  /// The graphic tinted by the state: the one set, else the first graphic on the same object.
  [[nodiscard]] Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* g) { targetGraphic_ = g; }

  [[nodiscard]] SelectionState CurrentSelectionState() const;
  /// The colour block's colour for the current state, times the multiplier.
  [[nodiscard]] Color CurrentTint() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void VisitFields(FieldVisitor& v) override;
  void OnDisable() override;

 protected:
  Selectable() = default;
  Selectable(const Selectable& other);

 private:
  bool interactable_ = true;
  ColorBlock colors_;
  Handle<Graphic> targetGraphic_;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
};

}  // namespace engine
