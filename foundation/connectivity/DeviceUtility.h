// Texts that describe the device, and its id as the services keep it.
#pragma once

#include <string>

namespace engine {
class PreferenceArea;
}

namespace airport {

/// Reads the running world's device (engine::Device, added when the world has none); empty texts
/// when no world runs. Identifiers are not secrets but stay out of always-on log lines.
class DeviceUtility {
 public:
  DeviceUtility() = delete;

  /// The operating-system description.
  [[nodiscard]] static std::string GetDeviceOs();
  /// The device model.
  [[nodiscard]] static std::string GetDeviceModel();
  /// The text under "gmDeviceId" in the plain preferences when it is non-empty, else
  /// GetDeviceUniqueId(). Only reads: the services' install configuration writes that key.
  /// `plainPreferences` null reads as no stored id.
  [[nodiscard]] static std::string DeviceUniqueId(const engine::PreferenceArea* plainPreferences);
  /// The platform's own device id (on Android, the secure-settings "android_id").
  [[nodiscard]] static std::string GetDeviceUniqueId();

  static constexpr const char* kDeviceIdKey = "gmDeviceId";
};

}  // namespace airport
