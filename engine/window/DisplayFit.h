// Where the game's display sits in a window of another size, and window pixels back to display pixels.
#pragma once

#include "engine/core/Vector.h"

namespace engine {

/// A rectangle of window pixels, origin top-left.
struct WindowViewport {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  [[nodiscard]] float Scale(int displayWidth) const {
    return displayWidth > 0 ? static_cast<float>(width) / static_cast<float>(displayWidth) : 0.0f;
  }
};

/// The display scaled to fit the window whole, keeping its aspect, centred (bars left and right
/// or above and below). Sizes below 1 give an empty viewport.
[[nodiscard]] WindowViewport FitDisplay(int displayWidth, int displayHeight, int windowWidth, int windowHeight);

/// A window pixel (origin top-left) as a display pixel (origin bottom-left); points on the bars
/// are clamped to the display's edge.
[[nodiscard]] Vector2 WindowToDisplay(const WindowViewport& viewport, int displayWidth, int displayHeight,
                                      float windowX, float windowY);

/// A display pixel (origin bottom-left) as a window pixel (origin top-left).
[[nodiscard]] Vector2 DisplayToWindow(const WindowViewport& viewport, int displayWidth, int displayHeight,
                                      float displayX, float displayY);

}  // namespace engine
