// The on-screen joystick: a drag from where the finger landed gives a direction and a magnitude.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class JoystickType { Fixed = 0, Floating = 1, Dynamic = 2 };
enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

/// Receives the pointer events of its object (put it beside the touch-area handler). The raw input
/// is (pointer - centre) / (radius x canvas scale), in radius units; below the dead zone it reads
/// zero, beyond 1 it is normalised, so Direction() lies in the unit circle. A floating joystick's
/// centre is where the finger landed (its background shows there while pressed); a dynamic one's
/// centre also follows a finger that goes beyond moveThreshold; a fixed one's stays at its
/// background (or its own rect). Disabling it lets go.
class Joystick final : public Component,
                       public PointerDownHandler,
                       public PointerUpHandler,
                       public BeginDragHandler,
                       public DragHandler,
                       public EndDragHandler {
  ENGINE_COMPONENT(Joystick, "Engine.UI.Joystick")

 public:
  /// x and y each in [-1, 1], length at most 1.
  [[nodiscard]] Vector2 Direction() const;
  [[nodiscard]] float Horizontal() const { return Direction().x; }
  [[nodiscard]] float Vertical() const { return Direction().y; }
  [[nodiscard]] float Magnitude() const { return Direction().Magnitude(); }
  [[nodiscard]] bool IsPressed() const { return pressed_; }
  [[nodiscard]] bool IsDragging() const { return dragging_; }

  [[nodiscard]] float DeadZone() const { return deadZone_; }
  void SetDeadZone(float d) { deadZone_ = d < 0 ? 0 : (d > 1 ? 1 : d); }
  [[nodiscard]] float HandleRange() const { return handleRange_; }
  void SetHandleRange(float r) { handleRange_ = r < 0 ? 0 : r; }
  /// Canvas units (the background's half width when a background is set).
  [[nodiscard]] float Radius() const;
  void SetRadius(float r) { radius_ = r; }
  [[nodiscard]] JoystickType Type() const { return type_; }
  void SetType(JoystickType t) { type_ = t; }
  [[nodiscard]] AxisOptions Axes() const { return axes_; }
  void SetAxes(AxisOptions a) { axes_ = a; }
  void SetBackground(RectTransform* bg) { background_ = bg; }
  void SetHandle(RectTransform* handle) { handle_ = handle; }

  /// Screen point of the joystick's centre.
  [[nodiscard]] Vector2 Centre() const { return centre_; }
  /// Where the handle sits relative to the centre, in canvas units.
  [[nodiscard]] Vector2 HandleOffset() const { return input_ * Radius() * handleRange_; }

  /// Lets go: direction zero, not pressed; raises DragEnded (when dragging) and Released.
  void Release();
  /// A bot's direction, read instead of the finger's; nullopt returns to the finger.
  void SetDirectionOverride(std::optional<Vector2> direction) { override_ = direction; }

  Event<Vector2> Pressed;    ///< screen point where the finger landed
  Event<Vector2> DragBegan;  ///< the press position
  Event<> DragEnded;
  Event<> Released;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void VisitFields(FieldVisitor& v) override;
  void OnDisable() override { Release(); }

 private:
  [[nodiscard]] float PixelsPerUnit() const;
  [[nodiscard]] Vector2 RestCentre() const;
  void UpdateInput(Vector2 pointer);
  void ShowBackground(bool show);
  void PlaceVisuals();

  float handleRange_ = 1;
  float deadZone_ = 0;
  float radius_ = 100;
  float moveThreshold_ = 1;
  JoystickType type_ = JoystickType::Floating;
  AxisOptions axes_ = AxisOptions::Both;
  Handle<RectTransform> background_;
  Handle<RectTransform> handle_;

  Vector2 input_;
  Vector2 centre_;
  bool pressed_ = false;
  bool dragging_ = false;
  std::optional<Vector2> override_;
};

}  // namespace engine
