// Motion helpers against values worked out by hand in single precision.
#include <gtest/gtest.h>

#include "engine/core/Mathf.h"

namespace engine::test {
namespace {

// Checks smoothing, angle wrapping, repeating and plane projection against tables of inputs and
// expected results. Comparisons use EXPECT_FLOAT_EQ, which allows only a few units in the last
// place, so a change in the order of float operations can fail them. SmoothDamp is checked for
// both outputs, the returned position and the velocity it updates.
TEST(Mathf, SmoothDampAgainstHandValues) {
  struct Case {
    const char* name;
    float current, target, velocity, smoothTime, deltaTime;
    float result, velocityAfter;
  };
  // Overshoot row worked through: 2 / 0.3 gives a rate of 6.667, and the unclamped step lands near
  // 10.25, past the target of 10. The result is therefore set to 10 and the velocity to 0.
  const Case cases[] = {
      {"from rest towards a target above", 0, 10, 0, 0.3f, 0.02f, 0.0795717239f, 7.78072786f},
      {"second step carries the velocity", 0, 10, 7.78f, 0.3f, 0.02f, 0.215772629f, 13.6828003f},
      {"towards a target below", 10, 0, 0, 0.2f, 0.02f, 9.82736588f, -16.3789425f},
      {"a frame step", 1, 3, 2, 0.5f, 1.0f / 60.0f, 1.03530788f, 2.24536276f},
      {"smoothing time 0 is raised to 0.0001", 0, 10, 0, 0, 0.02f, 9.99973488f, 5.29198456f},
      {"overshoot is clamped to the target, velocity 0", 9.9f, 10, 20, 0.3f, 0.02f, 10, 0},
      {"already there at rest", 5, 5, 0, 0.1f, 0.02f, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Passed by reference and rewritten by the call, so each case needs its own copy.
    float v = c.velocity;
    // An infinite speed limit turns the cap off, leaving the smoothing alone to be tested.
    EXPECT_FLOAT_EQ(
        Mathf::SmoothDamp(c.current, c.target, v, c.smoothTime, std::numeric_limits<float>::infinity(), c.deltaTime),
        c.result);
    EXPECT_FLOAT_EQ(v, c.velocityAfter);
  }
}

TEST(Mathf, SmoothDampSpeedLimitCapsTheChange) {
  // A change of at most maxSpeed x smoothTime = 1 is considered: the target acts as 1 away.
  float limited = 0;
  float free = 0;
  const float a = Mathf::SmoothDamp(0, 100, limited, 0.5f, 2.0f, 0.02f);
  const float b = Mathf::SmoothDamp(0, 1, free, 0.5f, std::numeric_limits<float>::infinity(), 0.02f);
  EXPECT_FLOAT_EQ(a, b);
  // The velocity must agree as well, or the two motions would drift apart on the next step.
  EXPECT_FLOAT_EQ(limited, free);
}

TEST(Mathf, AnglesWrapAndProject) {
  struct AngleCase {
    float current, target, delta;
  };
  // Results lie above -180 and up to 180 inclusive. A raw difference of -340 (350 to 10) becomes
  // 20, and 190 becomes -170; exactly half a turn comes out as +180 in both directions.
  for (const AngleCase& c :
       {AngleCase{0, 90, 90}, AngleCase{350, 10, 20}, AngleCase{10, 350, -20}, AngleCase{0, 180, 180},
        AngleCase{0, -180, 180}, AngleCase{720, 30, 30}, AngleCase{0, 190, -170}}) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta) << c.current << " -> " << c.target;
  }
  struct RepeatCase {
    float t, length, result;
  };
  // The result stays in [0, length): -10 wraps up to 350 and 360 itself to 0.
  for (const RepeatCase& c : {RepeatCase{370, 360, 10}, RepeatCase{-10, 360, 350}, RepeatCase{360, 360, 0},
                              RepeatCase{2.5f, 1, 0.5f}, RepeatCase{0, 5, 0}}) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.result) << c.t << " mod " << c.length;
  }
  struct PlaneCase {
    Vector3 v, normal, projected;
  };
  // The normal needn't have unit length: for {0, 5, 0} the dot product 10 over the squared length
  // 25, times 5, removes 2 from y. A zero normal defines no plane and leaves the vector unchanged.
  for (const PlaneCase& c : {PlaneCase{{1, 2, 3}, {0, 1, 0}, {1, 0, 3}}, PlaneCase{{1, 2, 3}, {0, 5, 0}, {1, 0, 3}},
                             PlaneCase{{1, 1, 0}, {1, 1, 0}, {0, 0, 0}}, PlaneCase{{1, 2, 3}, {0, 0, 0}, {1, 2, 3}}}) {
    const Vector3 p = Mathf::ProjectOnPlane(c.v, c.normal);
    EXPECT_FLOAT_EQ(p.x, c.projected.x);
    EXPECT_FLOAT_EQ(p.y, c.projected.y);
    EXPECT_FLOAT_EQ(p.z, c.projected.z);
  }
}

}  // namespace
}  // namespace engine::test
