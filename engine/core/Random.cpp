/*
 * Turns a 64-bit seed into a repeatable stream: Seed fills four state words, NextU64 advances
 * them, and the float and integer draws are built on NextU64, so the number and order of draws
 * decide each later result.
 */
#include "engine/core/Random.h"

#include "engine/core/StaticReset.h"

namespace engine {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

Random& Random::Process() {
  static Random stream(kProcessSeed);
  static const bool registered = RegisterStaticReset("Random::Process", [] { stream.Seed(kProcessSeed); });
  (void)registered;
  return stream;
}

void Random::Seed(std::uint64_t seed) {
  // SplitMix advances seed by reference, so the four words come from four different inputs.
  // Different inputs give different outputs, so at most one word is zero and the all-zero state,
  // from which NextU64 could never leave, cannot occur.
  for (auto& s : s_) s = SplitMix(seed);
}

std::uint64_t Random::NextU64() {
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 steps: both 0 and 1 can come out.
  const auto bits = static_cast<std::uint32_t>(NextU64() >> 40);
  return static_cast<float>(bits) / 16777215.0f;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits first: from -2000000000 to 2000000000 the span is 4000000000, which an int
  // cannot hold.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r = NextU64();
  while (r >= limit) r = NextU64();
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  const float v = min + (max - min) * Value();
  // Rounding in the sum above can land just past max.
  return v > max ? max : v;
}

}  // namespace engine
