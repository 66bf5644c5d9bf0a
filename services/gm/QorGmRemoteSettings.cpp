// Delivering the server's remote settings, their cache, and typed reads by key.
#include "services/gm/QorGmRemoteSettings.h"

#include <limits>

#include "engine/core/World.h"
#include "foundation/connectivity/Json.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGm.h"
#include "services/gm/RemoteValueText.h"

namespace airport {

namespace {
// Fills one static settings object from either the handshake reply or the cached copy, and answers
// typed reads from it. The constructor subscribes to both client events; a usable reply replaces
// the map and the cache, while a lost connection or failed start loads the cache. Reads pass
// through ValueForRead, which yields nothing until settings are marked as received, and then
// convert the value's text. Both sources are parsed by the same helper, which accepts only a JSON
// object.
std::optional<engine::JsonValue> ParseSettingsObject(std::string_view text) {
  engine::JsonValue parsed = Json::Deserialize(text);
  if (!parsed.is_object()) return std::nullopt;
  return parsed;
}
}  // namespace

// Both handlers capture this, so neither may run after the store is destroyed. The connections are
// kept as members so that the handlers can also drop them.
QorGmRemoteSettings::QorGmRemoteSettings() {
  successHandler_ = QorGm::Initialized.Add(
      engine::World::CurrentOwner(),
      [this](const engine::JsonValue& reply, const QorGmGameSettings&) { OnHandshakeSucceeded(reply); });
  statusHandler_ = QorGm::StatusChanged.Add(engine::World::CurrentOwner(),
                                            [this](InitializationStatus status) { OnStatusChanged(status); });
}

void QorGmRemoteSettings::ResetStatics() { _settings = engine::JsonValue::object(); }

void QorGmRemoteSettings::OnHandshakeSucceeded(const engine::JsonValue& reply) {
  successHandler_.Disconnect();
  // Without this, a later change to Failed would run InitializeOffline and could put cached
  // settings over the fresh ones.
  statusHandler_.Disconnect();
  const engine::JsonValue* settings = engine::JsonMember(reply, _remoteSettingsKey);
  if (settings == nullptr || settings->is_null()) {
    Log().Debug("Server did NOT return any RemoteSettings");
    // If the cache was already delivered after a status change, that delivery stands and is not
    // repeated.
    if (!delivered_) InitializeOffline();
    return;
  }
  // The server sends a JSON string holding the object; an object sent as it is reads the same.
  const std::string text = RemoteValueText::TextOf(*settings).value_or(std::string());
  std::optional<engine::JsonValue> map = ParseSettingsObject(text);
  if (!map) {
    // A broken text must not replace a good cache: it counts as a reply without settings.
    Log().Error("Remote settings are not a JSON object; they are ignored");
    if (!delivered_) InitializeOffline();
    return;
  }
  _settings = std::move(*map);
  // Caches the text that has just parsed as an object, so the next offline start can read it
  // through the same check.
  GmPreferences::SetString(_remoteSettingsKey, text);
  delivered_ = true;
  SetRemoteSettingsReceived(true);
}

void QorGmRemoteSettings::OnStatusChanged(InitializationStatus status) {
  if (status != InitializationStatus::WaitingToConnectInternet && status != InitializationStatus::Failed) return;
  // Only the first of these two statuses loads the cache. The handshake listener stays connected,
  // so a later successful handshake can still replace the cached settings.
  statusHandler_.Disconnect();
  InitializeOffline();
}

void QorGmRemoteSettings::InitializeOffline() {
  bool found = false;
  if (GmPreferences::HasKey(_remoteSettingsKey)) {
    std::optional<engine::JsonValue> map = ParseSettingsObject(GmPreferences::GetString(_remoteSettingsKey));
    if (map) {
      _settings = std::move(*map);
      found = true;
    } else {
      Log().Error("Cached remote settings are not a JSON object; the defaults stay");
    }
  }
  // Counts as delivered even when no cache was usable; the received flag then stays false and
  // reads return the caller's defaults.
  delivered_ = true;
  SetRemoteSettingsReceived(found);
}

const engine::JsonValue* QorGmRemoteSettings::ValueForRead(std::string_view key) const {
  if (!IsRemoteSettingsReceived()) {
    Log().Error("PyxRemoteSettings did NOT received!");
    return nullptr;
  }
  const engine::JsonValue* v = engine::JsonMember(_settings, key);
  return v == nullptr || v->is_null() ? nullptr : v;
}

std::optional<std::string> QorGmRemoteSettings::TextForRead(std::string_view key) const {
  const engine::JsonValue* v = ValueForRead(key);
  if (v == nullptr) return std::nullopt;
  return RemoteValueText::TextOf(*v);
}

const engine::JsonValue* QorGmRemoteSettings::FindValue(std::string_view key) const { return ValueForRead(key); }

bool QorGmRemoteSettings::HasKey(std::string_view key) const {
  if (!IsRemoteSettingsReceived()) {
    Log().Error("PyxRemoteSettings did NOT received!");
    return false;
  }
  // A key holding JSON null counts as present here, although the typed getters return their
  // default for it.
  return engine::JsonMember(_settings, key) != nullptr;
}

std::int32_t QorGmRemoteSettings::GetInt(std::string_view key, std::int32_t defaultValue) const {
  std::optional<std::string> text = TextForRead(key);
  if (!text) return defaultValue;
  // The default covers only a missing value: with a default of 5, a missing key gives 5, but the
  // text "abc" gives 0.
  return RemoteValueText::ParseInt(*text).value_or(0);
}

float QorGmRemoteSettings::GetFloat(std::string_view key, float defaultValue) const {
  std::optional<std::string> text = TextForRead(key);
  if (!text) return defaultValue;
  if (const std::optional<float> value = RemoteValueText::ParseFloat(*text)) return *value;
  // A number beyond the float range is no usable number rather than 0: a reader that refuses
  // what is not a number falls back to its default.
  return RemoteValueText::IsNumber(*text) ? std::numeric_limits<float>::quiet_NaN() : 0.0f;
}

bool QorGmRemoteSettings::GetBool(std::string_view key, bool defaultValue) const {
  std::optional<std::string> text = TextForRead(key);
  if (!text) return defaultValue;
  // Text that does not parse as a bool gives false, even when defaultValue is true.
  return RemoteValueText::ParseBool(*text).value_or(false);
}

std::string QorGmRemoteSettings::GetString(std::string_view key, std::string_view defaultValue) const {
  std::optional<std::string> text = TextForRead(key);
  return text ? *text : std::string(defaultValue);
}

}  // namespace airport
