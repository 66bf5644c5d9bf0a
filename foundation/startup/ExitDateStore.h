// Where the application's start-up component keeps the date of the last quit: the saved player model.
#pragma once

#include <functional>

#include "engine/core/EngineSystem.h"
#include "engine/core/WallClock.h"

namespace airport {

/// A world system (`world.AddSystem<ExitDateStore>()`) through which ApplicationManager reads and
/// writes the saved exit date (PlayerData.DateOfExitGame) without depending on the player data,
/// which sits above it. The program binds both functions to the player data at start-up; in a
/// program without player data (unbound) the date reads as the minimum date and is not kept.
class ExitDateStore final : public engine::EngineSystem {
 public:
  /// The stored date as ticks (local time, no kind).
  std::function<engine::Ticks()> read;
  /// Stores the date; the statistics store saves it with its next pass.
  std::function<void(engine::Ticks)> write;
};

}  // namespace airport
