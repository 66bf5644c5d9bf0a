// The shapes of punches, shakes and curved paths.
#include "engine/tween/TweenMath.h"

#include <algorithm>

namespace engine::detail {

namespace {

// Pure functions of eased progress that give tweens their shapes, with no state kept between
// calls. ShakeOffset finds the two neighbouring points of the shake and blends between them, and
// ShakePoint derives each point by hashing the seed with its number. The same seed and progress
// therefore give the same offset, whichever way the tween is played.
constexpr float kPi = 3.14159265358979f;

std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

float UnitFromBits(std::uint64_t bits) {
  return static_cast<float>(static_cast<double>(bits >> 11) * (1.0 / 9007199254740992.0)) * 2.0f - 1.0f;
}

// One shake point: alternating direction blended with a per-point random one; amplitude fades.
Vector3 ShakePoint(std::uint64_t seed, int j, int count, float randomness, bool fadeOut) {
  if (j <= 0 || j >= count) return {};
  const std::uint64_t h =
      Mix(seed ^ (static_cast<std::uint64_t>(static_cast<unsigned>(j)) * std::uint64_t{0x632BE59BD9B4E019u}));
  const float rx = UnitFromBits(Mix(h));
  const float ry = UnitFromBits(Mix(h + 1));
  const float rz = UnitFromBits(Mix(h + 2));
  const float r = std::clamp(randomness / 180.0f, 0.0f, 1.0f);
  const float sign = (j & 1) ? 1.0f : -1.0f;
  // The fade is linear in the point number: with 10 points, point 3 keeps 0.7 of its size.
  const float amp = fadeOut ? 1.0f - static_cast<float>(j) / static_cast<float>(count) : 1.0f;
  return Vector3{sign * (1 - r) + r * rx, sign * (1 - r) + r * ry, sign * (1 - r) + r * rz} * amp;
}

}  // namespace

float PunchCurve(float e, float vibrato, float elasticity) {
  // With vibrato 4 the sine changes sign at e = 0.25, 0.5 and 0.75. The factor 1 - e brings the
  // curve to 0 at the end even when vibrato is not a whole number.
  float s = std::sin(e * kPi * vibrato) * (1.0f - e);
  if (s < 0) s *= elasticity;
  return s;
}

Vector3 ShakeOffset(float e, std::uint64_t seed, float points, float randomness, bool fadeOut) {
  // At least two segments, since the first and last points are zero and a single segment would not
  // move at all.
  const int count = std::max(2, static_cast<int>(std::lround(points)));
  const float u = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(count);
  // With 10 points, e = 0.25 gives u = 2.5, so halfway from point 2 to point 3. At e = 1 the cap
  // keeps j on the last segment with f = 1, which lands on the zero end point.
  const int j = std::min(static_cast<int>(u), count - 1);
  const float f = u - static_cast<float>(j);
  return Vector3::LerpUnclamped(ShakePoint(seed, j, count, randomness, fadeOut),
                                ShakePoint(seed, j + 1, count, randomness, fadeOut), f);
}

Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}

}  // namespace engine::detail
