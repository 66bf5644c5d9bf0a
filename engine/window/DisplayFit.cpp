/*
 * Fits the display into a window and converts points both ways through the resulting viewport.
 * Window y grows downwards and display y upwards, so both conversions measure y from the
 * viewport's bottom edge.
 */
#include "engine/window/DisplayFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The smaller ratio wins so that both sides fit: 800x600 in a 1000x600 window gets scale 1 and x =
// 100.
WindowViewport FitDisplay(int displayWidth, int displayHeight, int windowWidth, int windowHeight) {
  if (displayWidth < 1 || displayHeight < 1 || windowWidth < 1 || windowHeight < 1) return {};
  const double scale =
      std::min(static_cast<double>(windowWidth) / displayWidth, static_cast<double>(windowHeight) / displayHeight);
  WindowViewport v;
  // The lower bound keeps a very thin display from rounding to nothing, which callers would take
  // for an empty viewport.
  v.width = std::clamp(static_cast<int>(std::lround(displayWidth * scale)), 1, windowWidth);
  v.height = std::clamp(static_cast<int>(std::lround(displayHeight * scale)), 1, windowHeight);
  v.x = (windowWidth - v.width) / 2;
  v.y = (windowHeight - v.height) / 2;
  return v;
}

Vector2 WindowToDisplay(const WindowViewport& viewport, int displayWidth, int displayHeight, float windowX,
                        float windowY) {
  if (viewport.width < 1 || viewport.height < 1) return {};
  const float sx = static_cast<float>(displayWidth) / static_cast<float>(viewport.width);
  const float sy = static_cast<float>(displayHeight) / static_cast<float>(viewport.height);
  const float x = (windowX - static_cast<float>(viewport.x)) * sx;
  // The viewport's bottom edge maps to 0 and its top edge to displayHeight.
  const float y = (static_cast<float>(viewport.y + viewport.height) - windowY) * sy;
  return {std::clamp(x, 0.0f, static_cast<float>(displayWidth)),
          std::clamp(y, 0.0f, static_cast<float>(displayHeight))};
}

Vector2 DisplayToWindow(const WindowViewport& viewport, int displayWidth, int displayHeight, float displayX,
                        float displayY) {
  // Guards the divisions below.
  if (displayWidth < 1 || displayHeight < 1) return {};
  const float sx = static_cast<float>(viewport.width) / static_cast<float>(displayWidth);
  const float sy = static_cast<float>(viewport.height) / static_cast<float>(displayHeight);
  return {static_cast<float>(viewport.x) + displayX * sx,
          static_cast<float>(viewport.y + viewport.height) - displayY * sy};
}

}  // namespace engine
