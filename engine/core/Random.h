// Seedable random numbers with our own distributions, identical on every platform.
#pragma once

#include <cstdint>

namespace engine {

/// xoshiro256** seeded through splitmix64.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint64_t NextU64();
  /// [0, 1], both ends included.
  float Value();
  /// [minInclusive, maxExclusive); returns minInclusive when max <= min.
  int Range(int minInclusive, int maxExclusive);
  /// [min, max], both ends included; returns min when max <= min.
  float Range(float min, float max);

 private:
  std::uint64_t s_[4] = {};
};

}  // namespace engine
