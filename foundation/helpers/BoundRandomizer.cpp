/*
 * Splits a range at its midpoint and draws from one half; the overloads without a generator borrow
 * one through WithRandom and forward to those that take it.
 */
#include "foundation/helpers/BoundRandomizer.h"

#include "foundation/helpers/ListExtensions.h"

namespace airport::BoundRandomizer {

float GetUpperBoundRandom(float lowerBound, float upperBound, engine::Random& random) {
  // Bounds 2 and 10 have midpoint 6, so this draws from 6 to 10 and the lower form from 2 to 6.
  return random.Range((lowerBound + upperBound) / 2.0f, upperBound);
}

float GetLowerBoundRandom(float lowerBound, float upperBound, engine::Random& random) {
  return random.Range(lowerBound, (lowerBound + upperBound) / 2.0f);
}

float GetUpperBoundRandom(float lowerBound, float upperBound) {
  return ListExtensions::detail::WithRandom(
      [&](engine::Random& r) { return GetUpperBoundRandom(lowerBound, upperBound, r); });
}

float GetLowerBoundRandom(float lowerBound, float upperBound) {
  return ListExtensions::detail::WithRandom(
      [&](engine::Random& r) { return GetLowerBoundRandom(lowerBound, upperBound, r); });
}

}  // namespace airport::BoundRandomizer
