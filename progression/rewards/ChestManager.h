// The ticket bag's schedule: every interval a bag worth the reference price drops at the first
// stand that is on screen, and is taken away again when its time is up.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "foundation/singletons/SingletonBehaviour.h"
#include "progression/rewards/ChestBehaviour.h"

namespace engine {
class Transform;
}

namespace airport {

/// A scene singleton of a level. While it is enabled with "dropBaggageEnabled" on, its routine (game
/// time) waits while a bag shows, waits the interval, drops a bag and counts its duration down a
/// second at a time, then takes the bag away unless its popup shows, and waits one more second:
/// a bag stays its duration + 1 s. The level's dispose and a disable stop it.
class ChestManager final : public SingletonBehaviour<ChestManager> {
  ENGINE_COMPONENT(ChestManager, "ChestManager")

 public:
  ChestManager() = default;
  ChestManager(const ChestManager& other);

  [[nodiscard]] ChestBehaviour* GetChestBehaviour() const { return chestBehaviour.Get(); }
  /// Drops the bag at the first visible stand with the reference price; with no stand on screen
  /// no bag drops this time.
  void SetChest();
  /// The world position of the first stand on screen (stands in their order), the zero vector
  /// when none is.
  [[nodiscard]] engine::Vector3 GetVisibleChestPos() const;
  /// Stops the schedule.
  void Dispose();

  /// Seconds left of the bag's time on its stand (0 between bags).
  [[nodiscard]] std::int32_t Countdown() const { return _countdown; }
  [[nodiscard]] bool IsScheduleRunning() const;

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;
  /// One active manager per file; the bag is set and has its zone; at least one stand, every
  /// stand set and under a parent at the world origin, neither turned nor scaled, so that its
  /// place in the content is where the bag lands.
  void CheckContent(engine::ContentCheck& check) const override;

  engine::Handle<ChestBehaviour> chestBehaviour;
  /// In priority order.
  std::vector<engine::Handle<engine::GameObject>> _chestStandingPoints;
  std::int32_t _ticketBagInterval = 60;
  std::int32_t _ticketBagDuration = 45;
  bool _shouldChestRoutineContinue = true;

 protected:
  void OnAwake() override {}

 private:
  static engine::Routine ChestRoutine(engine::Handle<ChestManager> self, double interval);
  [[nodiscard]] std::optional<engine::Vector3> VisibleStand() const;
  [[nodiscard]] bool BagVisible() const;

  std::int32_t _countdown = 0;
  engine::RoutineId _routine;
  bool _routineStarted = false;
  engine::ScopedConnection _levelDisposed;
};

}  // namespace airport
