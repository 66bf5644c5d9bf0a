// The plain area of the device preference store, as the services SDK reaches it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class PreferenceArea;
class PreferenceStore;
}  // namespace engine

namespace airport::GmPreferences {

/// Binds the store for the run (not owned; it must outlive its use here); null unbinds. The player
/// data binds the store it keeps its statistics in (PlayerStats::UseStore).
void UseStore(engine::PreferenceStore* store);
/// The store bound for the run, or null.
[[nodiscard]] engine::PreferenceStore* Store();
/// The plain area of the store bound for the run, or null when none is bound: then reads answer
/// their fallback and writes are dropped.
[[nodiscard]] engine::PreferenceArea* Plain();

/// True when the entry is there and reads whole.
[[nodiscard]] bool HasKey(std::string_view key);
/// True only when nothing is stored under the key (also when no store is bound): a damaged entry
/// or a failed read is not missing, and nothing may be written over it as if it were.
[[nodiscard]] bool IsMissing(std::string_view key);
[[nodiscard]] std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0);
[[nodiscard]] float GetFloat(std::string_view key, float fallback = 0);
[[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = {});
/// Writes now; false (logged, the value not shown) when nothing reached the store.
bool SetInt(std::string_view key, std::int32_t value);
bool SetFloat(std::string_view key, float value);
bool SetString(std::string_view key, std::string_view value);
bool DeleteKey(std::string_view key);

}  // namespace airport::GmPreferences
