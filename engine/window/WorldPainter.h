// Draws the render model of a world: each visible renderer as a flat-shaded shape of its world box
// (a box, or a ball for a round collider), instanced, and line renderers as lines, through the
// main camera.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/window/DisplayFit.h"

namespace engine {

class World;

class WorldPainter {
 public:
  WorldPainter();
  ~WorldPainter();
  WorldPainter(const WorldPainter&) = delete;
  WorldPainter& operator=(const WorldPainter&) = delete;

  /// False when the shaders did not build (logged); Draw then draws nothing.
  [[nodiscard]] bool Ready() const { return program_ != 0; }
  /// Draws into `viewport` of a window `windowHeight` pixels high (depth test on, then off).
  void Draw(World& world, const WindowViewport& viewport, int windowHeight);
  /// Shapes drawn by the last Draw.
  [[nodiscard]] std::size_t LastShapeCount() const { return lastShapes_; }

 private:
  unsigned program_ = 0;
  int viewProjection_ = -1;
  int lit_ = -1;
  unsigned boxVao_ = 0, boxVbo_ = 0;
  unsigned ballVao_ = 0, ballVbo_ = 0;
  unsigned instanceVbo_ = 0;
  unsigned lineVao_ = 0, lineVbo_ = 0;
  int boxVertices_ = 0;
  int ballVertices_ = 0;
  std::vector<float> boxes_, balls_, lines_;
  std::size_t lastShapes_ = 0;
};

}  // namespace engine
