// A colour gradient: colour keys at times from 0 to 1, in order, as content and effects hold them.
#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

/// One key: the colour the gradient has at `time` (0 to 1 over the gradient's length).
struct GradientColorKey {
  Color color;
  float time = 0;

  void VisitFields(FieldVisitor& v) {
    Field(v, "color", color);
    Field(v, "time", time);
  }
};

/// Plain data: the keys in ascending time.
struct Gradient {
  std::vector<GradientColorKey> colorKeys;

  void VisitFields(FieldVisitor& v) { Field(v, "colorKeys", colorKeys); }
};

}  // namespace engine
