// A stopwatch on the engine's real-time clock.
#include "services/reports/RealTimeStopwatch.h"

#include "engine/core/World.h"

namespace airport {

double RealTimeStopwatch::Now() {
  engine::World* world = engine::World::Current();
  return world != nullptr ? world->Time().unscaledTime : 0.0;
}

void RealTimeStopwatch::Start() {
  if (running_) return;
  running_ = true;
  startedAt_ = Now();
}

void RealTimeStopwatch::Stop() {
  if (!running_) return;
  const double now = Now();
  // A world swapped underneath (a new run in the same process) must not give negative time.
  if (now > startedAt_) accumulated_ += now - startedAt_;
  running_ = false;
}

void RealTimeStopwatch::Reset() {
  running_ = false;
  startedAt_ = 0;
  accumulated_ = 0;
}

void RealTimeStopwatch::Restart() {
  Reset();
  Start();
}

double RealTimeStopwatch::ElapsedSeconds() const {
  if (!running_) return accumulated_;
  const double now = Now();
  return accumulated_ + (now > startedAt_ ? now - startedAt_ : 0.0);
}

}  // namespace airport
