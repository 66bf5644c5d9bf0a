// The simulators' shared clock: advanced in the world's input phase.
#include "engine/sdk/SimulatedSdks.h"

#include "engine/core/World.h"

namespace engine {

// Builds the simulators around one log and one scheduler, which are declared first so that the
// references handed out refer to constructed objects, and drives both from the input phase.
SimulatedSdks::SimulatedSdks(SimulatedSdksDef def)
    : ads_(log_, scheduler_, std::move(def.ads)),
      consent_(log_, scheduler_),
      attribution_(log_, scheduler_),
      social_(log_, scheduler_),
      analytics_(log_, scheduler_),
      crash_(log_),
      engineAnalytics_(log_, scheduler_),
      gameAnalytics_(log_),
      review_(log_, scheduler_) {
  log_.SetRecording(def.recordCalls);
}

void SimulatedSdks::OnInput(World& world) {
  // Set before Advance, because the callbacks run there record into the log.
  log_.SetFrame(world.Time().frameCount);
  scheduler_.Advance(world.Time().unscaledTime, world.Time().frameCount);
}

void SimulatedSdks::Reset() {
  scheduler_.Clear();
  ads_.Reset();
  consent_.Reset();
  attribution_.Reset();
  social_.Reset();
  analytics_.Reset();
  engineAnalytics_.Reset();
  review_.Reset();
  log_.Clear();
}

}  // namespace engine
