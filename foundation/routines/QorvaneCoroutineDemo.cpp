/*
 * Plays a timed script on CoroutineController that starts, overrides, stops and lets end a set of
 * routines, with the outcome readable in the log. Start() only queues delayed actions and returns;
 * the later steps run from those actions. A keyless routine is reached again by building another
 * of the same kind, a keyed one by its string.
 */
#include "foundation/routines/QorvaneCoroutineDemo.h"

#include <string>

#include "engine/core/Log.h"
#include "foundation/routines/CoroutineController.h"

namespace airport {
namespace {

// Logs before its first wait and never ends by itself. The count belongs to the call, so an
// overriding routine begins again at 1.
engine::Routine CountEverySecond(std::string text) {
  for (int n = 1;; ++n) {
    engine::Debug::Log(text + std::to_string(n));
    co_yield engine::WaitForSecondsRealtime(1.0);
  }
}

engine::Routine WaitOneSecond() { co_yield engine::WaitForSecondsRealtime(1.0); }

}  // namespace

engine::Routine QorvaneCoroutineDemo::WithoutKeyRoutine() {
  return CountEverySecond("W/O Key #").WithKind("QorvaneCoroutineDemo.WithoutKeyRoutine");
}

engine::Routine QorvaneCoroutineDemo::WithKeyRoutine() {
  return CountEverySecond("W Key #").WithKind("QorvaneCoroutineDemo.WithKeyRoutine");
}

engine::Routine QorvaneCoroutineDemo::RoutineWillDieItSelf() {
  return WaitOneSecond().WithKind("QorvaneCoroutineDemo.RoutineWillDieItSelf");
}

void QorvaneCoroutineDemo::Start() {
  // Nothing here refers to the component: the actions stay sound if it is destroyed meanwhile.
  CoroutineController::StartCoroutine(WithoutKeyRoutine());
  CoroutineController::DoAfterGivenTime(3, [] {
    engine::Debug::Log("OVERRIDE!");
    CoroutineController::StartCoroutine(WithoutKeyRoutine(), true);
  });
  CoroutineController::DoAfterGivenTime(6, [] {
    engine::Debug::Log("STOP!");
    // The routine built here is never stepped; it only supplies the generated key to stop.
    CoroutineController::StopCoroutine(WithoutKeyRoutine());
  });
  CoroutineController::DoAfterGivenTime(
      10, [] { engine::Debug::LogError("This should NOT be shown!"); }, "killme");
  // Due one second before the "killme" action, which is therefore cancelled while still waiting.
  CoroutineController::DoAfterGivenTime(9, [] { CoroutineController::StopCoroutine("killme"); });
  CoroutineController::DoAfterGivenTime(12, [] {
    CoroutineController::StartCoroutine(WithKeyRoutine(), "myKey");
    // Queued from inside the 12 s action, so its 3 s end at about 15 s.
    CoroutineController::DoAfterGivenTime(3, [] { CoroutineController::StopCoroutine("myKey"); });
  });
  CoroutineController::DoAfterGivenTime(18, [] {
    CoroutineController::StartCoroutine(RoutineWillDieItSelf(), false, [](bool isStopped) {
      engine::Debug::Log(std::string("RoutineWillDieItSelf died by itself. IsStopped: ") +
                         (isStopped ? "True" : "False"));
    });
  });
}

}  // namespace airport
