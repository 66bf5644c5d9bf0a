// Demonstration of the scheduler's keyless, keyed, overridden, stopped and self-ending routines.
#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace airport {

/// No scene uses it. When started, over 19 s of real time it writes (plain log unless noted):
/// "W/O Key #n" every second from a keyless routine; at 3 s "OVERRIDE!" and the same kind again
/// with override (counting from 1 again); at 6 s "STOP!" and a stop of that kind; a keyed action
/// "killme" due at 10 s (error "This should NOT be shown!") stopped at 9 s; at 12 s a routine
/// "myKey" writing "W Key #n" every second, stopped at 15 s; at 18 s a routine that waits 1 s
/// and ends, whose callback writes "RoutineWillDieItSelf died by itself. IsStopped: False".
class QorvaneCoroutineDemo final : public engine::Component {
  ENGINE_COMPONENT(QorvaneCoroutineDemo, "QorvaneCoroutineDemo")

 public:
  void Start() override;

  [[nodiscard]] static engine::Routine WithoutKeyRoutine();
  [[nodiscard]] static engine::Routine WithKeyRoutine();
  [[nodiscard]] static engine::Routine RoutineWillDieItSelf();
};

}  // namespace airport
