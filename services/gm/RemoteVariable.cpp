// Remote variables taking their values from the remote settings store.
#include "services/gm/RemoteVariable.h"

#include "services/gm/QorGm.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "services/gm/RemoteValueText.h"

namespace airport {

// Keeps each remote variable in step with the settings store. Begin takes over settings that have
// already arrived and then subscribes, so every later delivery runs Update, which checks the key
// and lets the kind's UpdateValue read it. The kinds' constructors call Begin in their bodies,
// because during the base constructor UpdateValue would not yet reach the kind's override.
void RemoteVariable::Begin() {
  if (remoteKey_.empty()) return;
  QorGmRemoteSettings& store = QorGm::RemoteSettings();
  Update();
  subscription_ = store.RemoteSettingsReceived.Add([this](bool) { Update(); });
}

void RemoteVariable::Update() {
  const QorGmRemoteSettings& store = QorGm::RemoteSettings();
  if (!store.IsRemoteSettingsReceived()) return;
  // The raw settings are checked first because the typed getters answer 0, false or an empty text
  // for a missing key, which would overwrite the current value.
  const engine::JsonValue* value = engine::JsonMember(QorGmRemoteSettings::Settings(), remoteKey_);
  if (value == nullptr) {
    log_.Warning("Key: '" + remoteKey_ + "' does not exist in PyxRemoteSettings.");
    return;
  }
  if (value->is_null()) {
    log_.Warning("Key: '" + remoteKey_ + "' has no value in PyxRemoteSettings.");
    return;
  }
  UpdateValue();
  isUpdated_ = true;
  // Raised last, so listeners see the new value and the flag. It is raised even when the value is
  // the same as before.
  ValueUpdated.Raise();
}

RemoteBool::RemoteBool(std::string remoteKey, bool defaultValue)
    : RemoteVariable(std::move(remoteKey)), default_(defaultValue), value_(defaultValue) {
  Begin();
}
std::string RemoteBool::ConvertToString() const { return std::string(RemoteValueText::FormatBool(value_)); }
void RemoteBool::UpdateValue() { value_ = QorGm::RemoteSettings().GetBool(RemoteKey(), false); }

RemoteInt::RemoteInt(std::string remoteKey, std::int32_t defaultValue)
    : RemoteVariable(std::move(remoteKey)), default_(defaultValue), value_(defaultValue) {
  Begin();
}
std::string RemoteInt::ConvertToString() const { return std::to_string(value_); }
void RemoteInt::UpdateValue() { value_ = QorGm::RemoteSettings().GetInt(RemoteKey(), 0); }

RemoteFloat::RemoteFloat(std::string remoteKey, float defaultValue)
    : RemoteVariable(std::move(remoteKey)), default_(defaultValue), value_(defaultValue) {
  Begin();
}
std::string RemoteFloat::ConvertToString() const { return RemoteValueText::FormatFloat(value_); }
void RemoteFloat::UpdateValue() { value_ = QorGm::RemoteSettings().GetFloat(RemoteKey(), 0.0f); }

// The default is copied before it is moved, which depends on default_ being declared before value_
// in the class.
RemoteString::RemoteString(std::string remoteKey, std::string defaultValue)
    : RemoteVariable(std::move(remoteKey)), default_(defaultValue), value_(std::move(defaultValue)) {
  Begin();
}
void RemoteString::UpdateValue() { value_ = QorGm::RemoteSettings().GetString(RemoteKey(), {}); }

}  // namespace airport
