// Device identity and platform facts: ids, model, system texts, language, advertising id, URLs.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/device/SystemLanguage.h"

namespace engine {

enum class DevicePlatform { Other = 0, IPhone = 1, Android = 2 };

/// Where the advertising id comes from. On a phone this is the platform's service; the lookup is
/// synchronous and may throw (std::exception) when the service is unavailable.
class AdvertisingIdBridge {
 public:
  virtual ~AdvertisingIdBridge() = default;
  [[nodiscard]] virtual std::string GetAdvertisingId() = 0;
};

/// A bridge tests script: answers `id`, or throws `failure` when that is set; counts calls.
class ScriptedAdvertisingIdBridge final : public AdvertisingIdBridge {
 public:
  std::string id;
  std::optional<std::string> failure;
  int calls = 0;
  [[nodiscard]] std::string GetAdvertisingId() override;
};

/// Values of a device; anything left unset is read from this machine once, at construction.
struct DeviceDef {
  DevicePlatform platform = DevicePlatform::Other;
  std::optional<std::string> deviceUniqueId;
  std::optional<std::string> deviceModel;
  std::optional<std::string> operatingSystem;
  /// A POSIX locale name ("en_GB.UTF-8"); unset: LC_ALL, then LC_MESSAGES, then LANG.
  std::optional<std::string> locale;
  std::string packageIdentifier = "com.example.game";
  /// The application's version text, a plain decimal ("1.4").
  std::string version = "1.0";
  float screenDpi = 160;
  /// Null: this machine's stand-in (a stable id derived from the machine id).
  std::shared_ptr<AdvertisingIdBridge> advertisingIdBridge;
};

/// A world system (`world.AddSystem<Device>(def)`). On this machine the identifiers are stable
/// stand-ins derived from the machine id with a keyed hash (so the machine id itself is not revealed),
/// never secrets. Identifiers must stay out of always-on log lines.
class Device final : public EngineSystem {
 public:
  explicit Device(DeviceDef def = {});

  [[nodiscard]] DevicePlatform Platform() const { return def_.platform; }
  /// The platform's device id (on Android, the secure-settings id): 16 lower-case hex digits here.
  [[nodiscard]] const std::string& DeviceUniqueId() const { return uniqueId_; }
  [[nodiscard]] const std::string& DeviceModel() const { return model_; }
  [[nodiscard]] const std::string& OperatingSystem() const { return os_; }
  [[nodiscard]] SystemLanguage Language() const { return language_; }
  /// The current culture name ("en-GB"; "" for the invariant culture).
  [[nodiscard]] const std::string& CultureName() const { return culture_; }
  [[nodiscard]] const std::string& PackageIdentifier() const { return def_.packageIdentifier; }
  [[nodiscard]] const std::string& Version() const { return def_.version; }
  [[nodiscard]] float ScreenDpi() const { return def_.screenDpi; }

  /// Asks the bridge, synchronously; throws what the bridge throws.
  [[nodiscard]] std::string GetAdvertisingId();
  void SetAdvertisingIdBridge(std::shared_ptr<AdvertisingIdBridge> bridge) { bridge_ = std::move(bridge); }

  /// Opens a browser or store page. Here it is recorded only (no program is started).
  void OpenURL(std::string url) { openedUrls_.push_back(std::move(url)); }
  [[nodiscard]] const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
  /// A full memory collection: nothing to collect here; counted.
  void CollectMemory() { ++memoryCollections_; }
  [[nodiscard]] int MemoryCollections() const { return memoryCollections_; }

 private:
  DeviceDef def_;
  std::string uniqueId_;
  std::string model_;
  std::string os_;
  SystemLanguage language_ = SystemLanguage::Unknown;
  std::string culture_;
  std::shared_ptr<AdvertisingIdBridge> bridge_;
  std::vector<std::string> openedUrls_;
  int memoryCollections_ = 0;
};

/// This machine's identity seed (/etc/machine-id, else /var/lib/dbus/machine-id, else the host name).
[[nodiscard]] std::string MachineIdentity();
/// A stable stand-in id for `purpose`: HMAC-SHA-256 keyed by `purpose` over `identity`, first
/// `hexDigits` hex digits.
[[nodiscard]] std::string DerivedId(std::string_view identity, std::string_view purpose, std::size_t hexDigits);
/// The stand-in advertising id: a version-4-shaped UUID text derived like DerivedId.
[[nodiscard]] std::string DerivedAdvertisingId(std::string_view identity);

}  // namespace engine
