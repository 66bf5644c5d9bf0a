// A drawn pointer in place of the system's, for screen recordings of developer builds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
}

namespace airport {

/// In a developer build: while enabled it hides the system pointer and shows the current cursor
/// image where the pointer is; K selects the previous image and L the next (both wrapping), Space
/// switches between the drawn cursor and the system pointer. Disabled, the system pointer shows
/// again. In a release build it does nothing.
class FakeCursor final : public engine::Component {
  ENGINE_COMPONENT(FakeCursor, "FakeCursor")

 public:
  FakeCursor() = default;
  FakeCursor(const FakeCursor& other) = default;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  [[nodiscard]] bool IsShown() const { return _enabled; }

  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<engine::Handle<engine::Image>> _cursors;
  std::int32_t currentCursor = 0;

 private:
  void Show(bool fake);
  void ShowOnly(std::size_t index);

  bool _enabled = false;
};

}  // namespace airport
