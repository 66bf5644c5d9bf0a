// The scene object that runs the statistics store's save passes: periodic, on pause and at quit.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/routine/RoutineRunner.h"

namespace airport {

/// Made by PlayerStats::Initialize on a persistent object "_PlayerStatsSaver" of the running
/// world. Runs a save pass when the application pauses (not when it resumes) and one when it
/// quits, after every component's quit handler (World::LateQuit), so that values written at quit
/// reach the store in the same run.
class PlayerStatsSaver final : public engine::Component {
  ENGINE_COMPONENT(PlayerStatsSaver, "Airport.PlayerData.PlayerStatsSaver")

 public:
  void Awake() override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::ScopedConnection lateQuit_;
};

}  // namespace airport
