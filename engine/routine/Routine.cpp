/*
 * Advances a coroutine by one step and passes an exception from its body to the caller.
 */
#include "engine/routine/Routine.h"

namespace engine {

bool Routine::MoveNext() {
  if (!h_ || h_.done()) return false;
  h_.resume();
  if (h_.promise().error) {
    std::exception_ptr e = std::exchange(h_.promise().error, nullptr);
    std::rethrow_exception(e);
  }
  return !h_.done();
}

}  // namespace engine
