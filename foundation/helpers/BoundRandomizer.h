// Random values in the upper or lower half of a range.
#pragma once

#include "engine/core/Random.h"

namespace airport::BoundRandomizer {

/// Uniform in [midpoint of the bounds, upperBound], both ends included; the running world's stream.
[[nodiscard]] float GetUpperBoundRandom(float lowerBound, float upperBound);
/// Uniform in [lowerBound, midpoint of the bounds], both ends included; the running world's stream.
[[nodiscard]] float GetLowerBoundRandom(float lowerBound, float upperBound);

[[nodiscard]] float GetUpperBoundRandom(float lowerBound, float upperBound, engine::Random& random);
[[nodiscard]] float GetLowerBoundRandom(float lowerBound, float upperBound, engine::Random& random);

}  // namespace airport::BoundRandomizer
