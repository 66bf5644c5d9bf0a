/*
 * Keeps a set of named reasons and derives the time scale from whether that set is empty. The
 * static calls find the current world, reach its arbiter through Of, and then read or change the
 * set; Hold and Release finish in Apply, which writes the scale.
 */
#include "foundation/time/TimeScaleArbiter.h"

#include "engine/core/World.h"

namespace airport {

// Creates the system on first use, so even a query such as IsHeld may add it to the world.
TimeScaleArbiter& TimeScaleArbiter::Of(engine::World& world) {
  if (auto* arbiter = world.GetSystem<TimeScaleArbiter>()) return *arbiter;
  return world.AddSystem<TimeScaleArbiter>(world);
}

void TimeScaleArbiter::Hold(std::string_view reason) {
  engine::World* world = engine::World::Current();
  if (world == nullptr) return;
  TimeScaleArbiter& arbiter = Of(*world);
  if (arbiter.reasons_.find(reason) == arbiter.reasons_.end()) arbiter.reasons_.emplace(reason);
  arbiter.Apply();
}

void TimeScaleArbiter::Release(std::string_view reason) {
  engine::World* world = engine::World::Current();
  if (world == nullptr) return;
  TimeScaleArbiter& arbiter = Of(*world);
  auto it = arbiter.reasons_.find(reason);
  if (it == arbiter.reasons_.end()) return;
  arbiter.reasons_.erase(it);
  arbiter.Apply();
}

bool TimeScaleArbiter::IsHeld() {
  engine::World* world = engine::World::Current();
  return world != nullptr && !Of(*world).reasons_.empty();
}

bool TimeScaleArbiter::IsHeldFor(std::string_view reason) {
  engine::World* world = engine::World::Current();
  if (world == nullptr) return false;
  const auto& reasons = Of(*world).reasons_;
  return reasons.find(reason) != reasons.end();
}

std::vector<std::string> TimeScaleArbiter::Reasons() {
  engine::World* world = engine::World::Current();
  if (world == nullptr) return {};
  const auto& reasons = Of(*world).reasons_;
  return {reasons.begin(), reasons.end()};
}

// With two reasons held, releasing one leaves the set non-empty and the scale at 0; releasing the
// second writes 1.
void TimeScaleArbiter::Apply() { world_.SetTimeScale(reasons_.empty() ? 1.0f : 0.0f); }

}  // namespace airport
