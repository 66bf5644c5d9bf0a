// The remote tunables table, built on first use, and the remembered switches in the plain store.
#include "playerdata/GameConfig.h"

#include <cstdint>
#include <memory>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "playerdata/stats/PlayerStats.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmRemoteSettings.h"

namespace airport {
namespace {

// Only a stored 1 reads as on; a missing key, another number or a missing store reads as off.
bool ReadSwitch(std::string_view key) {
  engine::PreferenceStore* store = PlayerStats::Store();
  return store != nullptr && store->Plain().GetInt(key, 0) == 1;
}

void WriteSwitch(std::string_view key, bool value) {
  engine::PreferenceStore* store = PlayerStats::Store();
  if (store == nullptr) return;
  // A failed write is logged but not reported to the caller; without a store the value is dropped
  // silently.
  if (!store->Plain().SetInt(key, value ? 1 : 0)) {
    engine::Debug::LogWarning("Preference '" + std::string(key) + "' could not be written");
  }
}

}  // namespace

// The same list is expanded twice, first into one member per row, then into their addresses in the
// same order. `entries` points into the table itself, so a table must not be copied or moved.
struct GameConfig::Table {
  /// The remote settings store the entries were made for.
  std::uint64_t generation = QorGm::RemoteSettings().Generation();
#define AIRPORT_TUNABLE(Type, Name, RemoteKey, Default) Type Name{RemoteKey, Default};
#include "playerdata/GameConfigTable.def"

  const RemoteVariable* entries[EntryCount] = {
#define AIRPORT_TUNABLE(Type, Name, RemoteKey, Default) &Name,
#include "playerdata/GameConfigTable.def"
  };
};

// The slot is made on first call, so it does not depend on the order in which static objects are
// set up.
std::unique_ptr<GameConfig::Table>& GameConfig::Slot() {
  static std::unique_ptr<Table> table;
  return table;
}

const GameConfig::Table& GameConfig::Get() {
  std::unique_ptr<Table>& table = Slot();
  // A new run in the same process has a new store; the old entries would never hear of it.
  if (!table || table->generation != QorGm::RemoteSettings().Generation()) {
    // The old table goes before the new one is built, so two sets of entries never exist together.
    // References handed out earlier end here and must not be kept across runs.
    table.reset();
    table = std::make_unique<Table>();
  }
  return *table;
}

void GameConfig::ResetStatics() { Slot().reset(); }

const RemoteVariable* const* GameConfig::Entries() { return Get().entries; }

// Each accessor goes through Get, so every read checks the generation first.
#define AIRPORT_TUNABLE(Type, Name, RemoteKey, Default) \
  const Type& GameConfig::Name() { return Get().Name; }
#include "playerdata/GameConfigTable.def"

// These switches live in the plain store, not in the table, so ResetStatics leaves them as they
// are.
bool GameConfig::MissionSystemEnablePrefs() { return ReadSwitch(MissionSystemEnablePrefsKey); }
void GameConfig::SetMissionSystemEnablePrefs(bool value) { WriteSwitch(MissionSystemEnablePrefsKey, value); }

bool GameConfig::SkinSystemEnabledPrefs() { return ReadSwitch(SkinSystemEnabledPrefsKey); }
void GameConfig::SetSkinSystemEnabledPrefs(bool value) { WriteSwitch(SkinSystemEnabledPrefsKey, value); }

bool GameConfig::PlayTimeRewardEnablePrefs() { return ReadSwitch(PlayTimeRewardEnablePrefsKey); }
void GameConfig::SetPlayTimeRewardEnablePrefs(bool value) { WriteSwitch(PlayTimeRewardEnablePrefsKey, value); }

bool GameConfig::MusicSystemEnabledPrefs() { return ReadSwitch(MusicSystemEnabledPrefsKey); }
void GameConfig::SetMusicSystemEnabledPrefs(bool value) { WriteSwitch(MusicSystemEnabledPrefsKey, value); }

}  // namespace airport
