/*
 * In developer builds, replaces the system cursor with one of several images that follows the
 * pointer. Show switches between the two and ShowOnly activates the image at currentCursor. Update
 * moves the object each frame and reads the keys: K and L step through the images, Space toggles
 * the replacement.
 */
#include "ui/debug/FakeCursor.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/devoptions/DevOptions.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Key.h"

namespace airport {

void FakeCursor::OnEnable() {
  if constexpr (engine::kDevelopmentBuild) Show(true);
}

void FakeCursor::OnDisable() {
  if constexpr (engine::kDevelopmentBuild) Show(false);
}

void FakeCursor::Show(bool fake) {
  _enabled = fake;
  engine::EventSystem::Of(GetWorld()).SetCursorVisible(!fake);
  if (fake) {
    // A negative currentCursor turns into a huge index that matches no image, so all of them are
    // hidden until K or L brings it back into range.
    ShowOnly(static_cast<std::size_t>(currentCursor));
  } else {
    for (const engine::Handle<engine::Image>& cursor : _cursors)
      if (engine::Image* image = cursor.Get()) image->GetGameObject().SetActive(false);
  }
}

void FakeCursor::ShowOnly(std::size_t index) {
  for (std::size_t i = 0; i < _cursors.size(); ++i)
    if (engine::Image* image = _cursors[i].Get()) image->GetGameObject().SetActive(i == index);
}

void FakeCursor::Update() {
  if constexpr (!engine::kDevelopmentBuild) return;
  engine::EventSystem& events = engine::EventSystem::Of(GetWorld());
  const engine::Vector2 pointer = events.PointerPosition();
  GetTransform().SetPosition({pointer.x, pointer.y, 0});
  const auto count = static_cast<std::int32_t>(_cursors.size());
  if (count > 0) {
    if (events.GetKeyDown(engine::Key::K)) {
      // Steps back with wrap-around: with three images, 2 goes to 1 and 0 goes to 2. A value
      // outside the list, such as 7, also lands on the last image, 2.
      currentCursor = currentCursor <= 0 || currentCursor >= count ? count - 1 : currentCursor - 1;
      if (_enabled) ShowOnly(static_cast<std::size_t>(currentCursor));
    }
    if (events.GetKeyDown(engine::Key::L)) {
      // Steps forward the same way: with three images, 2 wraps to 0, and a negative or too large
      // value restarts at 0. While the images are hidden only the index changes, and the next
      // Space shows the new choice.
      currentCursor = currentCursor + 1 >= count || currentCursor < 0 ? 0 : currentCursor + 1;
      if (_enabled) ShowOnly(static_cast<std::size_t>(currentCursor));
    }
  }
  if (events.GetKeyDown(engine::Key::Space)) Show(!_enabled);
}

void FakeCursor::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  engine::Field(v, "_cursors", _cursors);
  engine::Field(v, "currentCursor", currentCursor);
}

}  // namespace airport
