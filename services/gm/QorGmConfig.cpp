// The install's identity: device id, first launch, user age, advertising id and the kept flags.
#include "services/gm/QorGmConfig.h"

#include <optional>

#include "engine/core/DateTime.h"
#include "engine/core/World.h"
#include "services/gm/GmPlatform.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGm.h"
#include "services/gm/RemoteValueText.h"

namespace airport {

// Runs once per launch, and the store decides which values survive it: the device id, first-run
// marker and launch date are kept, while the language, model and system texts are read afresh. The
// advertising lookup comes last because it can raise AdvertisingIdReceived, whose listeners then
// run before this constructor has returned.
QorGmConfig::QorGmConfig(std::int32_t gameId, std::string secretKey)
    : gameId_(gameId), secretKey_(std::move(secretKey)) {
  deviceId_ = SavedDeviceId();
  // The platform is asked only when nothing is saved. Its answer is stored at once, so later runs
  // keep the same id even if the platform would answer differently.
  if (deviceId_.empty()) {
    deviceId_ = GmPlatform::DeviceUniqueId();
    SetSavedDeviceId(deviceId_);
  }
  language_ = GmPlatform::SystemLanguage();
  deviceModel_ = GmPlatform::DeviceModel();
  deviceOs_ = GmPlatform::DeviceOs();
  // Only the marker's presence counts; its value is never read. With the marker missing but a
  // launch date stored, the second branch is taken, and only when both are missing is the install
  // treated as new.
  if (GmPreferences::HasKey(IsFirstSessionKey)) {
    isFirstSession_ = false;
  } else if (!GmPreferences::IsMissing(IsFirstSessionKey) || !GmPreferences::IsMissing(InitialLaunchTimeKey)) {
    // The marker is damaged or unreadable, or lost while a first launch is stored: not a new
    // install. The marker is written again; the date is never overwritten.
    isFirstSession_ = false;
    log_.Warning("The first-run marker is damaged or missing; the stored first launch date is kept");
    GmPreferences::SetInt(IsFirstSessionKey, 0);
  } else {
    isFirstSession_ = true;
    GmPreferences::SetInt(IsFirstSessionKey, 0);
    SetInitialLaunchTime(UtcNow());
  }
  // The result is dropped because the call matters for its effects: the stored id, the received
  // flag and the event.
  GetAdvertisingId();
}

std::int32_t QorGmConfig::PlatformId() const {
  switch (GmPlatform::Platform()) {
    case GmPlatform::Kind::IPhone: return 1;
    case GmPlatform::Kind::Android: return 2;
    case GmPlatform::Kind::Other: break;
  }
  // Read at each call, so a change to SimulatePlatform shows in the next one.
  return QorGm::SimulatePlatform;
}

float QorGmConfig::ClientVersion() const {
  const std::string version = GmPlatform::ApplicationVersion();
  // The text is parsed again on every call, so an unreadable version logs an error each time and
  // yields 0.
  std::optional<float> v = RemoteValueText::ParseFloat(version);
  if (!v) {
    log_.Error("Application version '" + version + "' is not a plain decimal number");
    return 0;
  }
  return *v;
}

std::string QorGmConfig::Locale() const { return GmPlatform::CultureName(); }

std::int32_t QorGmConfig::UserAge() const {
  // The stored date has lost its time of day, so days are counted from its start: a first launch
  // at 23:00 gives 1 an hour later, at midnight. With no readable date both operands are about
  // now, and the division gives 0.
  const engine::Ticks age = UtcNow() - InitialLaunchTime();
  return static_cast<std::int32_t>(age / engine::DateTime::kTicksPerDay);
}

engine::Ticks QorGmConfig::UtcNow() {
  // The current world's clock wins over the system clock, so stored dates and ages follow the time
  // the game runs on.
  if (engine::World* world = engine::World::Current()) return world->Clock().UtcNow();
  return engine::SystemWallClock().UtcNow();
}

engine::Ticks QorGmConfig::ReadDate(std::string_view key) {
  if (!GmPreferences::HasKey(key)) return UtcNow();
  std::optional<engine::Ticks> t = engine::DateTime::ParseLongDate(GmPreferences::GetString(key));
  // The fallback is not written back, so an unreadable date reads as a later time at each access,
  // and callers cannot tell it from a real one.
  return t ? *t : UtcNow();
}

void QorGmConfig::WriteDate(std::string_view key, engine::Ticks utc) {
  GmPreferences::SetString(key, engine::DateTime::FormatLongDate(utc));
}

std::string QorGmConfig::SavedDeviceId() const { return GmPreferences::GetString(DeviceIdKey); }
void QorGmConfig::SetSavedDeviceId(std::string_view id) { GmPreferences::SetString(DeviceIdKey, id); }
engine::Ticks QorGmConfig::InitialLaunchTime() const { return ReadDate(InitialLaunchTimeKey); }
void QorGmConfig::SetInitialLaunchTime(engine::Ticks utc) { WriteDate(InitialLaunchTimeKey, utc); }
engine::Ticks QorGmConfig::LastActiveAt() const { return ReadDate(LastActiveAtKey); }
void QorGmConfig::SetLastActiveAt(engine::Ticks utc) { WriteDate(LastActiveAtKey, utc); }
std::string QorGmConfig::AdvertisingId() const { return GmPreferences::GetString(AdvertisingIdKey); }
void QorGmConfig::SetAdvertisingId(std::string_view id) {
  // Empty text removes the key instead of storing an empty value.
  if (id.empty()) {
    GmPreferences::DeleteKey(AdvertisingIdKey);
  } else {
    GmPreferences::SetString(AdvertisingIdKey, id);
  }
}
// Only a stored 1 reads as true; the setter writes 0 for false and keeps the key. The other two
// flags below work the same way.
bool QorGmConfig::IsAdvertisingIdUpdated() const { return GmPreferences::GetInt(AdvertisingIdUpdatedKey) == 1; }
void QorGmConfig::SetIsAdvertisingIdUpdated(bool value) {
  GmPreferences::SetInt(AdvertisingIdUpdatedKey, value ? 1 : 0);
}
std::string QorGmConfig::ConversionData() const { return GmPreferences::GetString(ConversionDataKey); }
void QorGmConfig::SetConversionData(std::string_view json) { GmPreferences::SetString(ConversionDataKey, json); }
std::string QorGmConfig::RefSource() const { return GmPreferences::GetString(RefSourceKey); }
void QorGmConfig::SetRefSource(std::string_view value) { GmPreferences::SetString(RefSourceKey, value); }
std::string QorGmConfig::RefCampaign() const { return GmPreferences::GetString(RefCampaignKey); }
void QorGmConfig::SetRefCampaign(std::string_view value) { GmPreferences::SetString(RefCampaignKey, value); }
std::string QorGmConfig::RefAdGroup() const { return GmPreferences::GetString(RefAdGroupKey); }
void QorGmConfig::SetRefAdGroup(std::string_view value) { GmPreferences::SetString(RefAdGroupKey, value); }
std::string QorGmConfig::RefCreative() const { return GmPreferences::GetString(RefCreativeKey); }
void QorGmConfig::SetRefCreative(std::string_view value) { GmPreferences::SetString(RefCreativeKey, value); }
bool QorGmConfig::IsAttributionUpdated() const { return GmPreferences::GetInt(IsAttributionUpdatedKey) == 1; }
void QorGmConfig::SetIsAttributionUpdated(bool value) { GmPreferences::SetInt(IsAttributionUpdatedKey, value ? 1 : 0); }
std::string QorGmConfig::PushToken() const { return GmPreferences::GetString(PushTokenKey); }
// Changes the token alone; IsPushTokenSent keeps its value until it is set separately.
void QorGmConfig::SetPushToken(std::string_view value) { GmPreferences::SetString(PushTokenKey, value); }
bool QorGmConfig::IsPushTokenSent() const { return GmPreferences::GetInt(IsPushTokenSentKey) == 1; }
void QorGmConfig::SetIsPushTokenSent(bool value) { GmPreferences::SetInt(IsPushTokenSentKey, value ? 1 : 0); }

std::string QorGmConfig::GetNonEmptyRefSource() const {
  std::string source = RefSource();
  return source.empty() ? std::string("Organic") : source;
}

std::string QorGmConfig::GetAdvertisingId() {
  std::string error;
  std::optional<std::string> id = GmPlatform::LookUpAdvertisingId(&error);
  // A failed lookup leaves the stored id and the received flag as they were.
  if (!id) {
    log_.Warning("Failed to fetch Advertising Id for Android. The exception was: " + error);
    return {};
  }
  OnAdvertisingIdReceived(*id, true);
  return *id;
}

void QorGmConfig::OnAdvertisingIdReceived(const std::string& advertisingId, bool trackingEnabled,
                                          const std::string& error) {
  (void)error;
  // The id itself stays out of the log: every line reaches the crash reporter.
  log_.Debug(std::string("Advertising Id Received. Id: ") + (advertisingId.empty() ? "none" : "set") +
             ", TrackingEnabled: " + std::string(RemoteValueText::FormatBool(trackingEnabled)));
  // Set before the opt-out check, so an opt-out also counts as an answer, and before the event, so
  // listeners already see it.
  isAdvertisingIdReceived_ = true;
  if (advertisingId == OptedOutAdvertisingId || advertisingId.empty()) {
    SetAdvertisingId({});
    return;
  }
  // Stored before the event is raised, because the event carries no id and listeners have to read
  // it from the store. The new id is not compared with the old one, so the same id raises the
  // event again.
  SetAdvertisingId(advertisingId);
  AdvertisingIdReceived.Raise();
}

}  // namespace airport
