// Draws the UI model of a world with Dear ImGui: the shown root canvases in their sort order, each
// tree depth-first in hierarchy order (images, raw images, texts, buttons in their states), and
// the world's 3D texts under them.
#pragma once

#include <cstddef>

#include "engine/window/DisplayFit.h"

struct ImDrawList;

namespace engine {

class World;

class UiPainter {
 public:
  /// Adds the world's UI to `list`, the display filling `viewport`.
  void Draw(World& world, ImDrawList& list, const WindowViewport& viewport);
  /// Images and texts added by the last Draw.
  [[nodiscard]] std::size_t LastElementCount() const { return lastElements_; }

 private:
  std::size_t lastElements_ = 0;
};

}  // namespace engine
