/*
 * Marks the shared liveness record dead, so remaining handles read null.
 */
#include "engine/core/Object.h"

namespace engine {

Object::~Object() { life_->alive = false; }

}  // namespace engine
