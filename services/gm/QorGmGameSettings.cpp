// Reading and merging the server's game settings.
#include "services/gm/QorGmGameSettings.h"

#include <cmath>
#include <limits>

#include "engine/json/JsonRecord.h"

namespace airport {

// Reads the settings text of a reply and merges it into the record the client holds. Parse fills
// the number and the switches through the names listed in VisitFields, then fetches each text
// separately, so that a text the reply left out can be told from an empty one. CopyFrom applies
// the result: an absent text keeps the old value, whereas a switch missing from the reply arrives
// as false and overwrites it.
void QorGmGameSettings::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "adjustFirstOpenEvent", adjustFirstOpenEvent);
  engine::Field(v, "adjustFirstLevelCompletedEvent", adjustFirstLevelCompletedEvent);
  engine::Field(v, "adjustInterstitialAttemptEvent", adjustInterstitialAttemptEvent);
  engine::Field(v, "adjustInterstitialShowEvent", adjustInterstitialShowEvent);
  engine::Field(v, "adjustRewardedShowEvent", adjustRewardedShowEvent);
  engine::Field(v, "adjustGiftEvent", adjustGiftEvent);
  engine::Field(v, "minClientVersion", minClientVersion);
  engine::Field(v, "appStoreId", appStoreId);
  engine::Field(v, "trackProgress", trackProgress);
  engine::Field(v, "pushEnabled", pushEnabled);
  engine::Field(v, "liveTuneEnabled", liveTuneEnabled);
  engine::Field(v, "leaderboardEnabled", leaderboardEnabled);
  engine::Field(v, "legacyMarketingEnabled", legacyMarketingEnabled);
}

void QorGmGameSettings::CopyFrom(const QorGmIncomingGameSettings& in) {
  auto copyText = [](std::string& to, const std::optional<std::string>& from) {
    // A text that is present but empty still overwrites; only an absent one is skipped.
    if (from) to = *from;
  };
  copyText(adjustFirstOpenEvent, in.adjustFirstOpenEvent);
  copyText(adjustFirstLevelCompletedEvent, in.adjustFirstLevelCompletedEvent);
  copyText(adjustInterstitialAttemptEvent, in.adjustInterstitialAttemptEvent);
  copyText(adjustInterstitialShowEvent, in.adjustInterstitialShowEvent);
  copyText(adjustRewardedShowEvent, in.adjustRewardedShowEvent);
  copyText(adjustGiftEvent, in.adjustGiftEvent);
  // A missing number reads as 0 and must not erase the minimum already held: with 1.2 stored, a
  // reply without the key leaves 1.2.
  if (std::fabs(in.values.minClientVersion) > std::numeric_limits<float>::denorm_min()) {
    minClientVersion = in.values.minClientVersion;
  }
  copyText(appStoreId, in.appStoreId);
  trackProgress = in.values.trackProgress;
  pushEnabled = in.values.pushEnabled;
  liveTuneEnabled = in.values.liveTuneEnabled;
  leaderboardEnabled = in.values.leaderboardEnabled;
  legacyMarketingEnabled = in.values.legacyMarketingEnabled;
}

std::optional<QorGmIncomingGameSettings> QorGmIncomingGameSettings::Parse(std::string_view text, std::string* problem) {
  std::optional<engine::JsonValue> json = engine::ParseJson(text);
  if (!json || !json->is_object()) {
    if (problem) *problem = json ? "not a JSON object" : "malformed JSON";
    return std::nullopt;
  }
  QorGmIncomingGameSettings in;
  engine::JsonReadResult r = engine::FromJsonValue(*json, in.values);
  // Assigned on success too, so a message left by an earlier call is replaced. A problem here does
  // not stop the parse; the caller still gets a record.
  if (problem) *problem = r.problem;
  auto text_ = [&](std::string_view key) -> std::optional<std::string> {
    const engine::JsonValue* v = engine::JsonMember(*json, key);
    // A number or null under a text key counts as absent, so CopyFrom keeps the stored text.
    if (v == nullptr || !v->is_string()) return std::nullopt;
    return v->get_ref<const std::string&>();
  };
  in.adjustFirstOpenEvent = text_("adjustFirstOpenEvent");
  in.adjustFirstLevelCompletedEvent = text_("adjustFirstLevelCompletedEvent");
  in.adjustInterstitialAttemptEvent = text_("adjustInterstitialAttemptEvent");
  in.adjustInterstitialShowEvent = text_("adjustInterstitialShowEvent");
  in.adjustRewardedShowEvent = text_("adjustRewardedShowEvent");
  in.adjustGiftEvent = text_("adjustGiftEvent");
  in.appStoreId = text_("appStoreId");
  return in;
}

}  // namespace airport
