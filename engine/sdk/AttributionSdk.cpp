// Simulated attribution: records calls, delivers the scripted conversion data after start.
#include "engine/sdk/AttributionSdk.h"

#include "engine/json/JsonValue.h"

namespace engine {

// Turns attribution calls into log entries and plays back scripted answers as events, with helpers
// that convert string maps to log text and to and from JSON. Starting the SDK or firing a deep
// link schedules a callback, which records itself and then raises the event, so the log shows the
// callback ahead of whatever its subscribers call. Callbacks from before a reset see a changed
// generation and stay silent. The object must outlive what it has scheduled.
std::string SdkArg(const SdkStringMap& values) {
  std::string out;
  for (const auto& [k, v] : values) out += (out.empty() ? "" : ";") + k + "=" + v;
  return out;
}

SdkStringMap AttributionTextToDictionary(const std::string& text) {
  SdkStringMap out;
  std::optional<JsonValue> v = ParseJson(text);
  // Text that does not parse and JSON that is not an object, such as an array, both give an empty
  // map.
  if (!v || !v->is_object()) return out;
  for (const auto& [key, value] : v->items()) {
    // A string is taken directly because writing it as JSON would add quotes. The members "a":"x"
    // and "b":true become a=x and b=true.
    out[key] = value.is_string() ? value.get_ref<const std::string&>() : WriteJson(value);
  }
  return out;
}

std::string AttributionDictionaryToText(const SdkStringMap& values) {
  JsonValue obj = JsonValue::object();
  // Each value is stored as a JSON string, so types are not restored: a true that was read into
  // the map comes out as the text "true".
  for (const auto& [k, v] : values) obj[k] = v;
  return WriteJson(obj);
}

void SimulatedAttribution::SetIsDebug(bool debug) { log_.Record("attribution", "setIsDebug", {SdkArg(debug)}); }
void SimulatedAttribution::StartAdRevenue() { log_.Record("attribution", "startAdRevenue"); }
void SimulatedAttribution::SetCustomerUserId(const std::string& id) {
  log_.Record("attribution", "setCustomerUserId", {id});
}
void SimulatedAttribution::InitSdk(const std::string& devKey, const std::string& appId) {
  log_.Record("attribution", "initSDK", {devKey, appId});
}
void SimulatedAttribution::SetCollectDeviceId(bool collect) {
  log_.Record("attribution", "setCollectDeviceId", {SdkArg(collect)});
}

void SimulatedAttribution::StartSdk() {
  log_.Record("attribution", "startSDK");
  // The delay is taken at the call, the outcome from the script in place when the callback runs.
  scheduler_.After(script_.conversionSeconds, [this, gen = generation_] {
    if (gen != generation_) return;
    if (script_.conversionData) {
      log_.Record("attribution", "onConversionDataSuccess", {*script_.conversionData});
      ConversionDataSucceeded.Raise(*script_.conversionData);
    } else {
      log_.Record("attribution", "onConversionDataFail", {script_.conversionError});
      ConversionDataFailed.Raise(script_.conversionError);
    }
  });
}

void SimulatedAttribution::SendEvent(const std::string& name, const std::optional<SdkStringMap>& values) {
  // Keeps no values apart from an empty map: the first is logged as null, the second as empty
  // text.
  log_.Record("attribution", "sendEvent", {name, values ? SdkArg(*values) : std::string("null")});
}

std::string SimulatedAttribution::GetId() {
  log_.Record("attribution", "getAppsFlyerId");
  return script_.id;
}

void SimulatedAttribution::LogAdRevenue(const std::string& network, int mediationNetworkCode, double revenue,
                                        const std::string& currency, const SdkStringMap& extra) {
  log_.Record("attribution", "logAdRevenue",
              {network, SdkArg(mediationNetworkCode), SdkArg(revenue), currency, SdkArg(extra)});
}

void SimulatedAttribution::FireDeepLink(const std::string& link) {
  // A delay of 0 still waits for the scheduler to advance, so the event is not raised inside this
  // call; the link is captured by value to last until then.
  scheduler_.After(0, [this, link, gen = generation_] {
    if (gen != generation_) return;
    log_.Record("attribution", "onDeepLinking", {link});
    DeepLinkReceived.Raise(link);
    log_.Record("attribution", "onAppOpenAttribution", {link});
    AppOpenAttributed.Raise(link);
  });
}

void SimulatedAttribution::Reset() {
  // Conversion data and deep links still waiting are dropped by this step.
  ++generation_;
  script_ = {};
}

}  // namespace engine
