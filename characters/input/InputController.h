// The player's touches on the full-screen touch area, turned into static press, drag and release events.
#pragma once

#include <optional>

#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Vector.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "foundation/singletons/SingletonBehaviour.h"

namespace engine {
class Camera;
}

namespace airport {

/// How the direction of a drag event is computed.
enum class InputType : int { LocalJoystick = 0, ScreenSpace = 1, ScaledScreenSpace = 2 };

/// Sits on the touch-area object beside the on-screen joystick. A drag is announced (DragBegin,
/// with the press position) only once the finger has moved more than dpi x 0.005 pixels from where
/// it landed, at the first frame of the waiting routine after that; PointerUp then DragEnd close it.
/// While input is off only Pressed is raised, and a drag that began meanwhile is announced when
/// input comes back on.
class InputController final : public SingletonBehaviour<InputController>,
                              public engine::PointerDownHandler,
                              public engine::PointerUpHandler,
                              public engine::BeginDragHandler,
                              public engine::DragHandler,
                              public engine::EndDragHandler {
  ENGINE_COMPONENT(InputController, "InputController")

 public:
  static inline bool IsPressed = false;
  static inline engine::Event<bool> Pressed;
  static inline engine::Event<engine::Vector3> DragBegin;
  static inline engine::Event<engine::Vector2> PointerDown;
  static inline engine::Event<engine::Vector2, engine::Vector2> Dragging;
  static inline engine::Event<engine::Vector3> ScaledDragging;
  static inline engine::Event<engine::Vector3, engine::Vector3> DragInProgress;
  static inline engine::Event<const engine::PointerEventData&> DragEnd;
  static inline engine::Event<> PointerUp;
  static void ResetStatics();

  static constexpr const char* WaitJoystickCoroutineKey = "WaitForJoystick";
  [[nodiscard]] static float InitialInputTreshold() { return 0.005f; }

  InputController() = default;
  InputController(const InputController& other)
      : SingletonBehaviour<InputController>(other), Type(other.Type), _raycastCatcher(other._raycastCatcher) {}

  InputType Type = InputType::LocalJoystick;

  void Toggle(bool on);
  void Reset();
  [[nodiscard]] bool Idle() const { return _idle; }
  [[nodiscard]] bool IsActive() const { return _active; }

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  void Start() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void OnAwake() override {}

 private:
  void HandleDrag(const engine::PointerEventData& e);
  [[nodiscard]] engine::Camera* MainCamera();
  [[nodiscard]] float Threshold() const;

  engine::Handle<engine::Image> _raycastCatcher;
  engine::Handle<engine::Camera> _mainCamera;
  bool _active = true;
  engine::Vector2 _halfScreen;
  bool _joystickEnabled = false;
  bool _idle = false;
  std::optional<engine::PointerEventData> _cachedEvent;
  std::optional<engine::PointerEventData> _lastBeginEvent;

  ENGINE_STATIC_RESET(InputController, ResetStatics);
};

}  // namespace airport
