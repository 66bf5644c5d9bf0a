/*
 * Draws a wait length, stores it in the object and returns that object for chaining; another call
 * replaces the stored length.
 */
#include "foundation/helpers/RandomWaitForSeconds.h"

#include "foundation/helpers/ListExtensions.h"

namespace airport {

RandomWaitForSeconds& RandomWaitForSeconds::WaitRandomTime(float minInclusive, float maxInclusive,
                                                           engine::Random& random) {
  waitTime_ = random.Range(minInclusive, maxInclusive);
  return *this;
}

RandomWaitForSeconds& RandomWaitForSeconds::WaitRandomTime(float minInclusive, float maxInclusive) {
  // The explicit reference return type is needed: a deduced one would yield a copy.
  return ListExtensions::detail::WithRandom(
      [&](engine::Random& r) -> RandomWaitForSeconds& { return WaitRandomTime(minInclusive, maxInclusive, r); });
}

}  // namespace airport
