/*
 * Turns pointer callbacks into static events, with a movement threshold between a press and a
 * drag. OnBeginDrag starts a keyed routine that waits for `_joystickEnabled`; HandleDrag sets that
 * flag once the finger has moved far enough, and the routine then announces the drag. A drag that
 * gets through while input is off is kept in `_cachedEvent`, whose presence makes a later
 * HandleDrag raise DragBegin first. Release and Toggle stop the waiting routine, so an unannounced
 * drag does not surface afterwards.
 */
#include "characters/input/InputController.h"

#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/routine/Routine.h"
#include "foundation/routines/CoroutineController.h"

namespace airport {

namespace {

// Captures the pointer, not the value, so each call reads the live flag. The flag must outlive the
// predicate, which is why OnDestroy stops the waiting routine.
std::function<bool()> IsSet(const bool* flag) {
  return [flag] { return *flag; };
}

// Ends at its first step at which the drag has passed the movement threshold.
// The controller stops it before it goes.
engine::Routine WaitForJoystick(const bool* enabled) { co_yield engine::WaitUntil(IsSet(enabled)); }

}  // namespace

void InputController::ResetStatics() {
  IsPressed = false;
  Pressed.Clear();
  DragBegin.Clear();
  PointerDown.Clear();
  Dragging.Clear();
  ScaledDragging.Clear();
  DragInProgress.Clear();
  DragEnd.Clear();
  PointerUp.Clear();
}

void InputController::Start() {
  engine::RenderSystem& render = engine::RenderSystem::Of(GetWorld());
  // A 1080 x 1920 screen gives (540, 960), the origin for ScreenSpace drags; ScaledScreenSpace
  // doubles it again to get the full size.
  _halfScreen = engine::Vector2{static_cast<float>(render.ScreenWidth()) * 0.5f,
                                static_cast<float>(render.ScreenHeight()) * 0.5f};
  _joystickEnabled = false;
  _idle = false;
}

void InputController::OnDestroy() {
  if (CoroutineController::IsCoroutineRunning(WaitJoystickCoroutineKey))
    CoroutineController::StopCoroutine(WaitJoystickCoroutineKey);
}

void InputController::VisitFields(engine::FieldVisitor& v) {
  SingletonBehaviour<InputController>::VisitFields(v);
  engine::Field(v, "InputType", Type);
  engine::Field(v, "_raycastCatcher", _raycastCatcher);
}

engine::Camera* InputController::MainCamera() {
  if (_mainCamera.Get() == nullptr) _mainCamera = engine::RenderSystem::Of(GetWorld()).MainCamera();
  return _mainCamera.Get();
}

// At 400 dpi this is 400 x 0.005 = 2 pixels, so the same finger travel counts on dense and coarse
// screens.
float InputController::Threshold() const { return engine::RenderSystem::Of(GetWorld()).Dpi() * InitialInputTreshold(); }

void InputController::OnPointerDown(engine::PointerEventData& e) {
  if (_active) PointerDown.Raise(e.pressPosition);
  // Kept up to date even while input is off, because Toggle(true) reads it to find a finger that
  // is already down.
  IsPressed = true;
  Pressed.Raise(true);
}

void InputController::OnBeginDrag(engine::PointerEventData& e) {
  engine::Handle<InputController> self(this);
  // The callback runs after this call has returned, so it captures a copy of the event and a
  // handle instead of the reference and `this`.
  engine::PointerEventData event = e;
  CoroutineController::StartCoroutine(
      WaitForJoystick(&_joystickEnabled), WaitJoystickCoroutineKey, true, [self, event](bool stopped) {
        InputController* input = self.Get();
        if (stopped || input == nullptr) return;
        input->_idle = false;
        if (input->_active) {
          DragBegin.Raise(engine::Vector3{event.pressPosition.x, event.pressPosition.y, 0});
          input->_lastBeginEvent = event;
        } else {
          input->_cachedEvent = event;
        }
      });
}

void InputController::OnDrag(engine::PointerEventData& e) { HandleDrag(e); }

void InputController::HandleDrag(const engine::PointerEventData& e) {
  // Strict: a finger exactly at the threshold has not moved yet.
  if (!_joystickEnabled && (e.position - e.pressPosition).Magnitude() > Threshold()) _joystickEnabled = true;
  if (Type == InputType::LocalJoystick && !_joystickEnabled) return;

  engine::Vector2 d = e.position;
  switch (Type) {
    case InputType::LocalJoystick: d = e.position - e.pressPosition; break;
    case InputType::ScreenSpace: d = e.position - _halfScreen; break;
    case InputType::ScaledScreenSpace:
      d = engine::Vector2{_halfScreen.x > 0 ? e.position.x / (2 * _halfScreen.x) : 0,
                          _halfScreen.y > 0 ? e.position.y / (2 * _halfScreen.y) : 0};
      break;
  }
  if (Type == InputType::ScaledScreenSpace) {
    ScaledDragging.Raise(engine::Vector3{d.x, d.y, 0});
    return;
  }
  float yaw = 0;
  if (engine::Camera* camera = MainCamera()) yaw = camera->GetTransform().EulerAngles().y;
  if (yaw < 0) yaw += 360;
  // Lays the screen drag on the ground plane and turns it by the camera's yaw, so pitch has no
  // influence. With yaw 0, or no camera, a drag of (3, 4) becomes (3, 0, 4).
  const engine::Vector3 world = engine::Quaternion::Euler(0, yaw, 0) * engine::Vector3{d.x, 0, d.y};
  if (!_active) return;
  if (_cachedEvent.has_value()) {
    DragBegin.Raise(engine::Vector3{e.pressPosition.x, e.pressPosition.y, 0});
    _cachedEvent.reset();
  }
  Dragging.Raise(e.position, e.delta);
  DragInProgress.Raise(world, engine::Vector3{d.x, d.y, 0});
}

void InputController::OnPointerUp(engine::PointerEventData&) {
  if (_active) PointerUp.Raise();
  if (CoroutineController::IsCoroutineRunning(WaitJoystickCoroutineKey))
    CoroutineController::StopCoroutine(WaitJoystickCoroutineKey);
  IsPressed = false;
  Pressed.Raise(false);
  // A cached drag belongs to this press; left in place it would raise DragBegin during the next
  // one.
  _cachedEvent.reset();
}

void InputController::OnEndDrag(engine::PointerEventData& e) {
  // The next drag has to pass the threshold again.
  _joystickEnabled = false;
  _idle = true;
  if (_active) {
    DragEnd.Raise(e);
  } else {
    _cachedEvent.reset();
  }
}

void InputController::Toggle(bool on) {
  _active = on;
  _joystickEnabled = false;
  if (engine::Image* area = _raycastCatcher.Get()) area->GetGameObject().SetActive(on);
  if (on && IsPressed) {
    if (_lastBeginEvent.has_value()) HandleDrag(*_lastBeginEvent);
    // The empty event's content is not read, only its presence: the next drag that gets through
    // raises DragBegin with its own press position.
    _cachedEvent = engine::PointerEventData{};
  }
  if (CoroutineController::IsCoroutineRunning(WaitJoystickCoroutineKey))
    CoroutineController::StopCoroutine(WaitJoystickCoroutineKey);
}

void InputController::Reset() {
  IsPressed = false;
  Pressed.Raise(false);
  Toggle(false);
}

}  // namespace airport
