// Base of a remote settings store: typed reads by key, and the two delivery events.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/json/JsonValue.h"
#include "engine/routine/Routine.h"
#include "foundation/log/QorLog.h"

namespace airport {

/// Settings arrive in deliveries (from the server, from the cache, or nothing at all). Each
/// delivery raises RemoteSettingsReceived at once, so every remote variable takes its value, and
/// Initialized one frame and one physics step length of game time later. Main thread only.
class QorRemoteSettingsProvider : public std::enable_shared_from_this<QorRemoteSettingsProvider> {
 public:
  virtual ~QorRemoteSettingsProvider() = default;
  QorRemoteSettingsProvider(const QorRemoteSettingsProvider&) = delete;
  QorRemoteSettingsProvider& operator=(const QorRemoteSettingsProvider&) = delete;

  /// (success) One frame and one physics step length of game time after each delivery.
  engine::Event<bool> Initialized;
  /// (success) At once on each delivery; the remote variables listen here.
  engine::Event<bool> RemoteSettingsReceived;

  /// False until the first delivery has completed; then true for good.
  [[nodiscard]] bool IsInitialized() const { return isInitialized_; }
  /// Whether the last delivery brought settings (from the server or from the cache).
  [[nodiscard]] bool IsRemoteSettingsReceived() const { return isRemoteSettingsReceived_; }

  // Reads. Before any settings were received each logs an error and answers the default.
  [[nodiscard]] virtual bool HasKey(std::string_view key) const = 0;
  /// The default when the key has no value; 0 when its text is no 32-bit integer.
  [[nodiscard]] virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const = 0;
  /// The default when the key has no value; NaN when its text is a number beyond the float range
  /// ("1e308"); 0 when it is no number at all.
  [[nodiscard]] virtual float GetFloat(std::string_view key, float defaultValue = 0) const = 0;
  /// The default when the key has no value; false unless its text is "true" or "false" (any case).
  [[nodiscard]] virtual bool GetBool(std::string_view key, bool defaultValue = false) const = 0;
  /// The value's text, or the default when the key has no value.
  [[nodiscard]] virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;

  /// The list under `key`, each element converted to T (int32, int64, float, double, bool or
  /// std::string); elements that do not convert are skipped. A copy of the default when the key
  /// has no value, when no element converted, or when the value is no list (logged).
  template <class T>
  [[nodiscard]] std::vector<T> GetArray(std::string_view key, const std::vector<T>& defaultValue) const;

  /// Runs `action` at once when initialised, else once at the next Initialized.
  void DoAfterInitialized(std::function<void()> action);

  [[nodiscard]] const QorLog& Log() const { return log_; }

 protected:
  QorRemoteSettingsProvider() = default;

  /// One delivery: stores `isSuccess`, raises RemoteSettingsReceived now and schedules the
  /// completion (a keyed routine "gmRemoteSettingsInitialization"; a delivery while one is
  /// pending schedules no second one).
  void SetRemoteSettingsReceived(bool isSuccess = true);
  /// The raw value under `key` for GetArray; null when the key has none (or before any settings,
  /// logged).
  [[nodiscard]] virtual const engine::JsonValue* FindValue(std::string_view key) const = 0;

  /// Forgets every delivery (a new run in the same process).
  void ResetDeliveries();

 private:
  static engine::Routine CompleteInitialization(std::weak_ptr<QorRemoteSettingsProvider> self, bool isSuccess);

  QorLog log_{"QorRemoteSettingsProvider", DebugLevels::Info};
  bool isInitialized_ = false;
  bool isRemoteSettingsReceived_ = false;
};

namespace remote_settings_detail {
/// Converts one list element by the standard conversions; false when it does not convert.
bool Convert(const engine::JsonValue& v, std::int32_t& out);
bool Convert(const engine::JsonValue& v, std::int64_t& out);
bool Convert(const engine::JsonValue& v, float& out);
bool Convert(const engine::JsonValue& v, double& out);
bool Convert(const engine::JsonValue& v, bool& out);
bool Convert(const engine::JsonValue& v, std::string& out);
}  // namespace remote_settings_detail

template <class T>
std::vector<T> QorRemoteSettingsProvider::GetArray(std::string_view key, const std::vector<T>& defaultValue) const {
  std::vector<T> result = defaultValue;
  const engine::JsonValue* value = FindValue(key);
  if (value == nullptr) return result;
  if (!value->is_array()) {
    log_.Error("Incoming object is NOT list!!!!");
    return result;
  }
  std::vector<T> converted;
  for (const engine::JsonValue& element : *value) {
    T item{};
    if (remote_settings_detail::Convert(element, item)) converted.push_back(std::move(item));
  }
  if (!converted.empty()) return converted;
  return result;
}

}  // namespace airport
