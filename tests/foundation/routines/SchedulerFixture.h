// Shared fixture of the scheduler tests: a simulated world, a frame-stamped trace, the logger on.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "foundation/log/QorLog.h"
#include "foundation/routines/CoroutineController.h"
#include "tests/support/SimWorld.h"

namespace airport::test {

/// Lines "F<frame> <text>", the frame being the world's frame count when the line was noted.
struct Trace {
  engine::World* world = nullptr;
  std::vector<std::string> lines;
  void Note(const std::string& text) { lines.push_back("F" + std::to_string(world->Time().frameCount) + " " + text); }
};

/// Notes "<name> step <i>" before each wait and "<name> end" after the last.
inline engine::Routine Body(std::shared_ptr<Trace> trace, std::string name, std::vector<engine::Wait> waits) {
  for (std::size_t i = 0; i < waits.size(); ++i) {
    trace->Note(name + " step " + std::to_string(i));
    co_yield std::move(waits[i]);
  }
  trace->Note(name + " end");
}

inline std::vector<engine::Wait> Frames(int n) { return std::vector<engine::Wait>(static_cast<std::size_t>(n)); }

class SchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CoroutineController::Reset();
    QorLog::IsDebugModeOn = true;  // the scheduler's warnings become visible
    trace->world = &sim.world();
  }
  void TearDown() override { QorLog::IsDebugModeOn = false; }

  /// Notes the scheduler's events.
  void Watch() {
    CoroutineController::CoroutineStarted().Add(engine::World::CurrentOwner(),
                                                [t = trace](QorCoroutine& c) { t->Note("started " + c.Key()); });
    CoroutineController::CoroutineFinished().Add(engine::World::CurrentOwner(),
                                                 [t = trace](QorCoroutine& c, bool stopped) {
                                                   t->Note("finished " + c.Key() + (stopped ? " stopped" : " ended"));
                                                 });
  }
  /// A completion callback that notes the flag and what the key looks like at that moment.
  CoroutineController::FinishedCallback Callback(std::string key) {
    return [t = trace, key](bool stopped) {
      t->Note("callback " + key + (stopped ? " stopped" : " ended") +
              (CoroutineController::Coroutines().contains(key) ? " registered" : " unregistered") +
              (CoroutineController::IsCoroutineRunning(key) ? " running" : " idle"));
    };
  }
  std::vector<std::string> Warnings() const { return sim.Logs(engine::LogType::Warning); }

  engine::test::SimWorld sim;
  std::shared_ptr<Trace> trace = std::make_shared<Trace>();
};

}  // namespace airport::test
