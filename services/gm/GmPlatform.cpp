// Platform facts of the services SDK, through the world's device (added when the world has none).
#include "services/gm/GmPlatform.h"

#include <exception>

#include "engine/core/World.h"
#include "engine/device/Device.h"

namespace airport::GmPlatform {
namespace {

// Answers platform questions by asking the current world's device, which is looked up again on
// each call, so no answer is kept from an earlier world. A world without a device gets one added,
// which means that even a plain query can change the world. With no current world the text queries
// return empty text, the platform is Other and the language is Unknown.
engine::Device* TheDevice() {
  engine::World* world = engine::World::Current();
  if (world == nullptr) return nullptr;
  if (engine::Device* device = world->GetSystem<engine::Device>()) return device;
  return &world->AddSystem<engine::Device>();
}

}  // namespace

Kind Platform() {
  engine::Device* d = TheDevice();
  if (d == nullptr) return Kind::Other;
  switch (d->Platform()) {
    case engine::DevicePlatform::Android: return Kind::Android;
    case engine::DevicePlatform::IPhone: return Kind::IPhone;
    // Other shares the return below with the case of no device, and so does a value outside the
    // enumeration.
    case engine::DevicePlatform::Other: break;
  }
  return Kind::Other;
}

std::string PackageIdentifier() {
  engine::Device* d = TheDevice();
  return d != nullptr ? d->PackageIdentifier() : std::string();
}

std::string ApplicationVersion() {
  engine::Device* d = TheDevice();
  return d != nullptr ? d->Version() : std::string();
}

std::string SystemLanguage() {
  engine::Device* d = TheDevice();
  return std::string(engine::SystemLanguageName(d != nullptr ? d->Language() : engine::SystemLanguage::Unknown));
}

std::string CultureName() {
  engine::Device* d = TheDevice();
  return d != nullptr ? d->CultureName() : std::string();
}

std::string DeviceUniqueId() {
  engine::Device* d = TheDevice();
  return d != nullptr ? d->DeviceUniqueId() : std::string();
}

std::string DeviceModel() {
  engine::Device* d = TheDevice();
  return d != nullptr ? d->DeviceModel() : std::string();
}

std::string DeviceOs() {
  engine::Device* d = TheDevice();
  return d != nullptr ? d->OperatingSystem() : std::string();
}

// Both failures, a missing device and an exception from the lookup, give no value plus a reason.
// The caller may pass null for error when it does not need the reason. Exceptions not derived from
// std::exception pass through.
std::optional<std::string> LookUpAdvertisingId(std::string* error) {
  engine::Device* d = TheDevice();
  if (d == nullptr) {
    if (error) *error = "no device";
    return std::nullopt;
  }
  try {
    return d->GetAdvertisingId();
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

void OpenUrl(const std::string& url) {
  if (engine::Device* d = TheDevice()) d->OpenURL(url);
}

}  // namespace airport::GmPlatform
