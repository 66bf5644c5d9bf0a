// The one owner of the engine's time scale: the game stands still while any reason holds it.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {
class World;
}

namespace airport {

/// Game code never sets the time scale itself: it holds the game still for a reason (an ad
/// playing, the no-internet popup, the social SDK's cover) and releases that reason when it ends.
/// The time scale is 0 while any reason holds and 1 once the last one is released. A reason is
/// held or not: holding it twice needs one release. The state belongs to the running world, so
/// a new world starts with nothing held. Main thread only.
class TimeScaleArbiter final : public engine::EngineSystem {
 public:
  /// Holds the running world still for `reason` (time scale 0). No running world: nothing.
  static void Hold(std::string_view reason);
  /// Ends `reason`; the time scale goes back to 1 when no other reason holds. A reason not held
  /// changes nothing.
  static void Release(std::string_view reason);
  /// True while any reason holds the running world.
  [[nodiscard]] static bool IsHeld();
  /// True while `reason` holds the running world.
  [[nodiscard]] static bool IsHeldFor(std::string_view reason);
  /// The reasons holding the running world, in name order (for logs and tests).
  [[nodiscard]] static std::vector<std::string> Reasons();

  explicit TimeScaleArbiter(engine::World& world) : world_(world) {}
  static TimeScaleArbiter& Of(engine::World& world);

 private:
  void Apply();

  engine::World& world_;
  std::set<std::string, std::less<>> reasons_;
};

}  // namespace airport
