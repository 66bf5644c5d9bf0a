// The demonstration component's timeline, replayed on the simulated clock as an exact sequence of log lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "foundation/routines/CoroutineController.h"
#include "foundation/routines/QorvaneCoroutineDemo.h"
#include "tests/support/SimWorld.h"

namespace airport {
namespace {

TEST(QorvaneCoroutineDemoTest, TimelineAtTenFramesASecond) {
  CoroutineController::Reset();
  engine::test::SimWorld sim;
  std::vector<std::string> lines;
  auto stamp = sim->GetLog().MessageReceived.Add([&](const engine::LogEntry& e) {
    lines.push_back("F" + std::to_string(sim->Time().frameCount) + " " + std::string(engine::LogTypeName(e.type)) +
                    " " + e.text);
  });
  sim->CreateGameObject("Demo").AddComponent<QorvaneCoroutineDemo>();  // starts in frame 1, at 0.1 s

  sim.RunFrames(220, 0.1);

  const std::vector<std::string> expected = {
      "F2 Info W/O Key #1",  // keyed: one frame after the start
      "F12 Info W/O Key #2", "F22 Info W/O Key #3",
      "F31 Info OVERRIDE!",   // keyless delay: 3 s after the start
      "F32 Info W/O Key #1",  // the overriding routine; the old one never writes #4
      "F42 Info W/O Key #2", "F52 Info W/O Key #3", "F61 Info STOP!",
      "F122 Info W Key #1",  // "killme" was stopped at 9 s and never writes its error
      "F132 Info W Key #2",  "F142 Info W Key #3",  "F192 Info RoutineWillDieItSelf died by itself. IsStopped: False",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(CoroutineController::Coroutines().empty());
}

}  // namespace
}  // namespace airport
