// Lower-case GUID texts (8-4-4-4-12 hex, version 4) from their own seedable generator.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Random.h"

namespace engine {

/// Separate from the game's random stream: making a GUID never consumes a game draw.
class GuidGenerator {
 public:
  explicit GuidGenerator(std::uint64_t seed) : rng_(seed) {}
  std::string NewGuid();

 private:
  Random rng_;
};

}  // namespace engine
