// How the level rules write a number and a floor point in their problem lines.
#pragma once

#include <string>

#include "engine/core/Vector.h"

namespace airport {

/// `v` without trailing zeros: 2.5 -> "2.5", 3 -> "3".
inline std::string PointNumber(float v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

/// A point on the floor as "(x, z)".
inline std::string PointAt(engine::Vector3 p) { return "(" + PointNumber(p.x) + ", " + PointNumber(p.z) + ")"; }

}  // namespace airport
