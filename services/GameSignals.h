// What the services SDK hears from the game above it: events the game raises, a fact it answers.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"

namespace airport {

/// The services stand below the player data and the game's screens and include nothing of them;
/// these are the few things they need to hear from up there. The higher layers raise the events
/// under their own names (PlayerStats::PlayerStatsInitialized and
/// ContentManagerBase::ActiveContentTypeChanged are these very events) and answer the player's
/// level once the program or a test run links them (LinkServicesToPlayerData). Main thread only.
struct GameSignals {
  GameSignals() = delete;

  /// Raised once at the end of each load of the player's statistics.
  static inline engine::StaticEvent<> StatsInitialized;
  /// (content type) Raised when one of the game's content managers makes a content active.
  static inline engine::StaticEvent<const std::string&> ActiveContentTypeChanged;

  /// Answers the player's level; a plain function so that nothing is captured across runs.
  using PlayerLevelSource = std::int32_t (*)();
  /// Sets (or, with null, clears) what answers PlayerLevel.
  static void AnswerPlayerLevel(PlayerLevelSource source) { playerLevel_ = source; }
  /// The player's level from the source set, or 1 (the first level) when none is set.
  [[nodiscard]] static std::int32_t PlayerLevel() { return playerLevel_ != nullptr ? playerLevel_() : 1; }

  /// Drops every subscriber and the level source, as at the start of the process.
  static void ResetStatics() {
    StatsInitialized.Clear();
    ActiveContentTypeChanged.Clear();
    playerLevel_ = nullptr;
  }

 private:
  static inline PlayerLevelSource playerLevel_ = nullptr;

  ENGINE_STATIC_RESET(GameSignals, ResetStatics);
};

}  // namespace airport
