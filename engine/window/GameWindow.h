// A desktop window on a world: an SDL2 window with an OpenGL 3.3 context that draws the world's
// render model and its UI model over it, and turns mouse, touch and keys into the event system's
// queued input. The game's display keeps its size: it is drawn fitted into the window.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/window/DisplayFit.h"
#include "engine/window/RgbaImage.h"

namespace engine {

class World;

struct WindowDef {
  int width = 540;  ///< window pixels
  int height = 960;
  std::string title = "Airport";
  bool vsync = false;         ///< swap on the display's refresh (a live run)
  bool keepFrames = false;    ///< read every drawn frame back (for LastFrame and screenshots)
  bool finishFrames = false;  ///< wait for the drawing of each frame to end (measurements)
  bool drawWorld = true;
  bool drawUi = true;
};

class GameWindow {
 public:
  explicit GameWindow(WindowDef def = {});
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  /// Opens the window and its context; false with a reason in `error` when SDL or GL can't.
  bool Open(std::string& error);
  [[nodiscard]] bool IsOpen() const;
  /// The SDL video driver in use ("x11", "offscreen", ...); empty when not open.
  [[nodiscard]] std::string VideoDriver() const;

  /// Draws one frame of `world` and shows it.
  void Present(World& world);
  /// Takes the window's pending events: pointers and keys are queued into the world's event
  /// system (delivered next frame). True when the window was asked to close.
  bool Pump(World& world);

  /// The last drawn frame (with keepFrames), top row first; empty before the first.
  [[nodiscard]] const RgbaImage& LastFrame() const { return lastFrame_; }
  /// Writes the last drawn frame as a PNG file; false (logged) when there is none.
  bool SaveLastFrame(const std::string& path) const;

  [[nodiscard]] const WindowDef& Def() const { return def_; }
  /// Reads the frames from the next one on back (or stops reading them).
  void KeepFrames(bool on) { def_.keepFrames = on; }
  /// Where the display sits in the window, for the last frame.
  [[nodiscard]] WindowViewport Viewport() const { return viewport_; }
  /// Shapes and lines of the world, and UI elements, the last frame drew.
  [[nodiscard]] std::size_t LastWorldShapes() const;
  [[nodiscard]] std::size_t LastUiElements() const;
  /// Frames presented so far.
  [[nodiscard]] long long FrameCount() const { return frames_; }

 private:
  struct Impl;
  WindowDef def_;
  std::unique_ptr<Impl> impl_;
  RgbaImage lastFrame_;
  WindowViewport viewport_;
  long long frames_ = 0;
};

}  // namespace engine
