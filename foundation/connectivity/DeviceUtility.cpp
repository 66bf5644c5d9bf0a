/*
 * Answers device queries by looking up the current world's device system on every call, so no
 * pointer is kept from one world to the next.
 */
#include "foundation/connectivity/DeviceUtility.h"

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/store/PreferenceStore.h"

namespace airport {
namespace {

// Looks for an existing device before adding one, so even a plain query can change the world's set
// of systems.
engine::Device* CurrentDevice() {
  engine::World* world = engine::World::Current();
  if (world == nullptr) return nullptr;
  if (engine::Device* d = world->GetSystem<engine::Device>()) return d;
  return &world->AddSystem<engine::Device>();
}

}  // namespace

std::string DeviceUtility::GetDeviceOs() {
  const engine::Device* d = CurrentDevice();
  return d != nullptr ? d->OperatingSystem() : std::string();
}

std::string DeviceUtility::GetDeviceModel() {
  const engine::Device* d = CurrentDevice();
  return d != nullptr ? d->DeviceModel() : std::string();
}

std::string DeviceUtility::DeviceUniqueId(const engine::PreferenceArea* plainPreferences) {
  if (plainPreferences != nullptr) {
    std::string stored = plainPreferences->GetString(kDeviceIdKey);
    // A key that is present but empty counts as missing and falls through to the platform id.
    if (!stored.empty()) return stored;
  }
  return GetDeviceUniqueId();
}

std::string DeviceUtility::GetDeviceUniqueId() {
  const engine::Device* d = CurrentDevice();
  return d != nullptr ? d->DeviceUniqueId() : std::string();
}

}  // namespace airport
