// Plain types of physics queries and bodies: layers and masks, hits, force modes, mover flags.
#pragma once

#include <cstdint>

#include "engine/core/Vector.h"

namespace engine {

class Collider;

/// Layers are 0..31 (a GameObject's layer); masks have bit n set for layer n.
namespace Layers {
inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr std::int32_t kAll = ~0;
/// Every layer but the ignore-ray-cast one: what ray casts hit unless given a mask.
inline constexpr std::int32_t kDefaultRaycastLayers = ~(1 << kIgnoreRaycast);
[[nodiscard]] constexpr std::int32_t Mask(int layer) {
  return layer >= 0 && layer < 32 ? static_cast<std::int32_t>(1u << layer) : 0;
}
[[nodiscard]] constexpr bool InMask(int layer, std::int32_t mask) { return (Mask(layer) & mask) != 0; }
}  // namespace Layers

/// Whether a query reports trigger colliders. The default is to report them.
enum class QueryTriggers : std::uint8_t { Collide, Ignore };

struct RaycastHit {
  Collider* collider = nullptr;  ///< valid within the frame of the query
  Vector3 point{};
  Vector3 normal{};
  float distance = 0;
};

enum class ForceMode : std::uint8_t {
  Force,           ///< mass x acceleration, applied over the step
  Acceleration,    ///< applied over the step, mass ignored
  Impulse,         ///< mass x velocity change, at once
  VelocityChange,  ///< at once, mass ignored
};

/// Which sides of a character mover touched something during its last Move.
enum CollisionFlags : std::uint8_t {
  kCollisionNone = 0,
  kCollisionSides = 1,
  kCollisionAbove = 2,
  kCollisionBelow = 4
};

}  // namespace engine
