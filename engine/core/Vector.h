// Plain 2D and 3D vectors in single precision, as the game's positions, directions and sizes.
#pragma once

#include <cmath>

namespace engine {

// Kept an aggregate, so that braces such as {x, y} build it; the operators rely on this. Default
// values make an empty one zero.
struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
  // Divides without a check: s equal to 0 gives infinities or NaN.
  friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
  // Compares components exactly, without tolerance, so results of rounded arithmetic may differ
  // from the value expected.
  friend constexpr bool operator==(Vector2 a, Vector2 b) = default;
  constexpr Vector2& operator+=(Vector2 b) {
    x += b.x;
    y += b.y;
    return *this;
  }
  constexpr Vector2& operator-=(Vector2 b) {
    x -= b.x;
    y -= b.y;
    return *this;
  }

  [[nodiscard]] float Magnitude() const { return std::sqrt(x * x + y * y); }
  [[nodiscard]] constexpr float SqrMagnitude() const { return x * x + y * y; }
  // Vectors of length 1e-5 or less come back as zero instead of being divided by almost nothing,
  // so callers cannot count on unit length.
  [[nodiscard]] Vector2 Normalized() const {
    const float m = Magnitude();
    return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
  }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  // Does not clamp t, unlike Vector3::Lerp: t = 2 from 0 to 5 gives 10.
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

// The named directions set the axes: x is right, y is up and z is forward.
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Down() { return {0, -1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Back() { return {0, 0, -1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Left() { return {-1, 0, 0}; }

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  friend constexpr bool operator==(Vector3 a, Vector3 b) = default;
  constexpr Vector3& operator+=(Vector3 b) {
    x += b.x;
    y += b.y;
    z += b.z;
    return *this;
  }
  constexpr Vector3& operator-=(Vector3 b) {
    x -= b.x;
    y -= b.y;
    z -= b.z;
    return *this;
  }
  constexpr Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }

  [[nodiscard]] float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  [[nodiscard]] constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  // As for Vector2, a length of 1e-5 or less gives the zero vector.
  [[nodiscard]] Vector3 Normalized() const {
    const float m = Magnitude();
    return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters, since swapping a and b flips the sign. Cross(Right(), Up()) is (0, 0, 1), which
  // is Forward().
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  // Multiplies component by component: (2, 3, 4) and (1, 0, 2) give (2, 0, 8).
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  /// Unclamped linear interpolation.
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  /// Linear interpolation with t clamped to [0, 1].
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, t < 0 ? 0 : (t > 1 ? 1 : t));
  }
  /// Moves `current` towards `target` by at most `maxDelta`, never past it.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const Vector3 d = target - current;
    const float m = d.Magnitude();
    // Returns target itself, so a caller stepping each frame reaches exact equality. The second
    // test keeps the division below away from zero length. From 0 to (10, 0, 0) with maxDelta 3
    // the result is (3, 0, 0).
    if (m <= maxDelta || m < 1e-6f) return target;
    return current + d / m * maxDelta;
  }
  /// Unsigned angle between two directions, in degrees.
  static float Angle(Vector3 a, Vector3 b) {
    const float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    // A zero vector has no direction; the angle is then reported as 0.
    if (denom < 1e-15f) return 0.0f;
    float c = Dot(a, b) / denom;
    // Rounding can push the cosine of parallel vectors slightly beyond 1, where acos would return
    // NaN.
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    // The factor is 180 / pi: for Right() and Up() the cosine is 0 and the result 90 degrees.
    return std::acos(c) * 57.29578f;
  }
};

}  // namespace engine
