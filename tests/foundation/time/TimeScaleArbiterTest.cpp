// The time-scale arbiter: the game stands still while any reason holds it, and only then.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/time/TimeScaleArbiter.h"
#include "tests/support/SimWorld.h"

namespace airport {
namespace {

// Runs tables of hold and release steps against TimeScaleArbiter and, after each one, compares the
// world's time scale with the reasons still held. A second test follows game time itself through
// overlapping holds and into a new world. The arbiter is called through static functions, so each
// case creates its own SimWorld and first checks that nothing is held.
struct ArbiterStep {
  bool hold;  // false: release
  const char* reason;
  float timeScale;  // after the step
  // In the order Reasons() returns them, not the order held: "ad" stands before "noInternet"
  // although it was held second.
  std::vector<std::string> reasons;
};

struct ArbiterCase {
  const char* name;
  std::vector<ArbiterStep> steps;
};

TEST(TimeScaleArbiterTest, TheTimeScaleIsOneOnlyWhenNoReasonHolds) {
  const std::vector<ArbiterCase> cases = {
      {"one reason", {{true, "ad", 0, {"ad"}}, {false, "ad", 1, {}}}},
      {"an ad ends under the no-internet popup",
       {{true, "noInternet", 0, {"noInternet"}},
        {true, "ad", 0, {"ad", "noInternet"}},
        {false, "ad", 0, {"noInternet"}},
        {false, "noInternet", 1, {}}}},
      {"released in the order held",
       {{true, "ad", 0, {"ad"}},
        {true, "cover", 0, {"ad", "cover"}},
        {false, "ad", 0, {"cover"}},
        {false, "cover", 1, {}}}},
      {"a reason held twice needs one release",
       {{true, "ad", 0, {"ad"}}, {true, "ad", 0, {"ad"}}, {false, "ad", 1, {}}}},
      {"releasing a reason not held changes nothing",
       {{true, "ad", 0, {"ad"}}, {false, "cover", 0, {"ad"}}, {false, "ad", 1, {}}, {false, "ad", 1, {}}}},
  };
  for (const ArbiterCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::SimWorld sim;
    EXPECT_FALSE(TimeScaleArbiter::IsHeld());
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const ArbiterStep& s = c.steps[i];
      // Joins the case's name in the trace, so a failure tells both the case and the step.
      SCOPED_TRACE("step " + std::to_string(i));
      if (s.hold) {
        TimeScaleArbiter::Hold(s.reason);
      } else {
        TimeScaleArbiter::Release(s.reason);
      }
      EXPECT_EQ(sim->Time().timeScale, s.timeScale);
      EXPECT_EQ(TimeScaleArbiter::IsHeld(), !s.reasons.empty());
      EXPECT_EQ(TimeScaleArbiter::Reasons(), s.reasons);
      // After a hold the reason is held and after a release it is not, even if it was held twice
      // or never, so the step's own flag is the expected answer.
      EXPECT_EQ(TimeScaleArbiter::IsHeldFor(s.reason), s.hold);
    }
  }
}

TEST(TimeScaleArbiterTest, GameTimeStandsWhileHeldAndEachWorldStartsFree) {
  {
    engine::test::SimWorld sim;
    TimeScaleArbiter::Hold("ad");
    TimeScaleArbiter::Hold("noInternet");
    const double before = sim->Time().time;
    sim.RunFor(1);
    // Exact equality is right here: a scale of 0 adds nothing to the game time.
    EXPECT_EQ(sim->Time().time, before);
    TimeScaleArbiter::Release("ad");
    // One reason is gone but "noInternet" remains, so a second of real time still moves nothing.
    sim.RunFor(1);
    EXPECT_EQ(sim->Time().time, before);
    TimeScaleArbiter::Release("noInternet");
    sim.RunFor(1);
    EXPECT_GT(sim->Time().time, before + 0.9);
    // Never released: the world ends with this hold, and the next one must still start at scale 1.
    TimeScaleArbiter::Hold("ad");
  }
  engine::test::SimWorld next;
  EXPECT_FALSE(TimeScaleArbiter::IsHeld());
  EXPECT_EQ(next->Time().timeScale, 1.0f);
}

}  // namespace
}  // namespace airport
