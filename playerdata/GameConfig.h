// The table of the game's remote tunables: switches, prices, timers and ad cadence, with their defaults.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/StaticReset.h"
#include "services/gm/RemoteVariable.h"

namespace airport {

/// Every entry is a remote variable with its remote key and built-in default: it answers the
/// default until the remote settings (or the copy cached from the last successful handshake) hold
/// its key, and the remote value from then on. Read an entry at the moment of use (its conversion
/// gives the plain value), so a later handshake takes effect at the next read; game code never
/// writes entries. The table is built once per run, on first use, in the order of
/// GameConfigTable.def (a run is the life of the remote settings store; a new run in the same
/// process builds a new table).
///
/// Four switches take their defaults from the copy of their last effective value that the
/// component using them keeps in the plain preference store (1 on, anything else or no copy off).
/// Main thread only.
class GameConfig {
 public:
  GameConfig() = delete;

  // One accessor per row of GameConfigTable.def, which says what each tunable does.
#define AIRPORT_TUNABLE(Type, Name, RemoteKey, Default) [[nodiscard]] static const Type& Name();
#include "playerdata/GameConfigTable.def"

  // The remembered switches: reading tells whether the stored integer is 1; writing stores 1 or 0.
  static constexpr std::string_view MissionSystemEnablePrefsKey = "MissionSystemEnablePrefs";
  static constexpr std::string_view SkinSystemEnabledPrefsKey = "SkinSystemEnabledPrefs";
  static constexpr std::string_view PlayTimeRewardEnablePrefsKey = "PlayTimeRewardEnablePrefs";
  static constexpr std::string_view MusicSystemEnabledPrefsKey = "MusicSystemEnabledPrefs";
  [[nodiscard]] static bool MissionSystemEnablePrefs();
  static void SetMissionSystemEnablePrefs(bool value);
  [[nodiscard]] static bool SkinSystemEnabledPrefs();
  static void SetSkinSystemEnabledPrefs(bool value);
  [[nodiscard]] static bool PlayTimeRewardEnablePrefs();
  static void SetPlayTimeRewardEnablePrefs(bool value);
  [[nodiscard]] static bool MusicSystemEnabledPrefs();
  static void SetMusicSystemEnabledPrefs(bool value);

  /// Every entry in table order, for inspection (developer options, tests).
  [[nodiscard]] static const RemoteVariable* const* Entries();
  static constexpr int EntryCount = 0
#define AIRPORT_TUNABLE(Type, Name, RemoteKey, Default) +1
#include "playerdata/GameConfigTable.def"
      ;

  /// Drops the table; the next use builds it anew with the remembered switches read again (a new
  /// run in the same process: tests, tools).
  static void ResetStatics();

 private:
  struct Table;
  [[nodiscard]] static const Table& Get();
  [[nodiscard]] static std::unique_ptr<Table>& Slot();

  ENGINE_STATIC_RESET(GameConfig, ResetStatics);
};

}  // namespace airport
