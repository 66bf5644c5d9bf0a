// The remote settings store in use: the handshake's "settings" object, cached for offline starts.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"
#include "engine/json/JsonValue.h"
#include "services/gm/InitializationStatus.h"
#include "services/gm/QorGmGameSettings.h"
#include "services/gm/QorRemoteSettingsProvider.h"

namespace airport {

/// One per run, made by QorGm::RemoteSettings() on first use (the first remote variable makes
/// it). When made it listens to the client: an accepted handshake delivers the reply's settings
/// (and replaces the cache); the first change to WaitingToConnectInternet or Failed delivers the
/// cached settings, or nothing when there is no cache. Values read by their text in one fixed
/// culture; a JSON null counts as no value.
class QorGmRemoteSettings final : public QorRemoteSettingsProvider {
 public:
  /// The reply key and the preference key of the cache.
  static constexpr std::string_view _remoteSettingsKey = "settings";

  QorGmRemoteSettings();

  [[nodiscard]] bool HasKey(std::string_view key) const override;
  [[nodiscard]] std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const override;
  [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0) const override;
  [[nodiscard]] bool GetBool(std::string_view key, bool defaultValue = false) const override;
  [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

  /// The settings map (an object); empty until a delivery brought settings.
  [[nodiscard]] static const engine::JsonValue& Settings() { return _settings; }

  /// The offline delivery: the cached settings when the cache holds a JSON object, else nothing.
  /// The client's status listener runs it; so does the controller when the client cannot start.
  void InitializeOffline();
  /// Whether any delivery happened in this run.
  [[nodiscard]] bool HasDelivered() const { return delivered_; }
  /// Tells stores apart: each store made in the process has its own number (a new run in the same
  /// process makes a new store; tables of variables made for an older one are rebuilt).
  [[nodiscard]] std::uint64_t Generation() const { return generation_; }

  /// Empties the static map (a new run in the same process).
  static void ResetStatics();

 protected:
  [[nodiscard]] const engine::JsonValue* FindValue(std::string_view key) const override;

 private:
  void OnHandshakeSucceeded(const engine::JsonValue& reply);
  void OnStatusChanged(InitializationStatus status);
  /// The value under `key` for a read: null when not received (logged), missing, or JSON null.
  [[nodiscard]] const engine::JsonValue* ValueForRead(std::string_view key) const;
  [[nodiscard]] std::optional<std::string> TextForRead(std::string_view key) const;

  static inline engine::JsonValue _settings = engine::JsonValue::object();
  engine::ScopedConnection successHandler_;
  engine::ScopedConnection statusHandler_;
  bool delivered_ = false;
  static inline std::uint64_t lastGeneration_ = 0;
  std::uint64_t generation_ = ++lastGeneration_;

  ENGINE_STATIC_RESET(QorGmRemoteSettings, ResetStatics);
};

}  // namespace airport
