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

  /// The stream for draws made while no world runs: one per process, seeded with kProcessSeed
  /// at start and again by ResetAllStatics. Main thread only.
  static Random& Process();
  static constexpr std::uint64_t kProcessSeed = 1;

 private:
  std::uint64_t s_[4] = {};
};

}  // namespace engine
