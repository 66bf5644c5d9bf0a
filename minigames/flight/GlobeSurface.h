// Places a flight-world object on the globe: at a radius from the globe's centre, its up axis
// pointing away from the centre.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"

namespace airport {

/// The point at `radius` from `globe`'s centre on the line from the centre through `from`.
[[nodiscard]] inline engine::Vector3 OnGlobe(const engine::GameObject& globe, engine::Vector3 from, float radius) {
  const engine::Vector3 centre = globe.GetTransform().Position();
  return centre + (from - centre).Normalized() * radius;
}

/// Moves `t` onto the globe at `radius` and turns its up away from the centre (no globe: left alone).
inline void PlaceOnGlobe(engine::Transform& t, const engine::GameObject* globe, float radius) {
  if (globe == nullptr) return;
  const engine::Vector3 centre = globe->GetTransform().Position();
  const engine::Vector3 up = (t.Position() - centre).Normalized();
  t.SetPosition(centre + up * radius);
  t.SetUp(up);
}

}  // namespace airport
