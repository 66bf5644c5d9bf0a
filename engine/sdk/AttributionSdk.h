// The attribution SDK (install attribution, events, ad revenue) and its simulator.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/sdk/SdkCallLog.h"
#include "engine/sdk/SdkScheduler.h"

namespace engine {

using SdkStringMap = std::map<std::string, std::string>;

class AttributionSdk {
 public:
  virtual ~AttributionSdk() = default;
  virtual void SetIsDebug(bool debug) = 0;
  virtual void StartAdRevenue() = 0;
  virtual void SetCustomerUserId(const std::string& id) = 0;
  virtual void InitSdk(const std::string& devKey, const std::string& appId) = 0;
  /// On the first mobile platform: lets the SDK collect the platform's device id.
  virtual void SetCollectDeviceId(bool collect) = 0;
  virtual void StartSdk() = 0;
  virtual void SendEvent(const std::string& name, const std::optional<SdkStringMap>& values) = 0;
  [[nodiscard]] virtual std::string GetId() = 0;
  virtual void LogAdRevenue(const std::string& network, int mediationNetworkCode, double revenue,
                            const std::string& currency, const SdkStringMap& extra) = 0;

  /// Callbacks, on the main thread in the input phase. Conversion data is JSON object text.
  Event<const std::string&> ConversionDataSucceeded;
  Event<const std::string&> ConversionDataFailed;
  Event<const std::string&> AppOpenAttributed;
  Event<const std::string&> AppOpenAttributionFailed;
  Event<const std::string&> DeepLinkReceived;
};

/// The SDK's text-to-dictionary helper: a JSON object's members, strings as they are, other values
/// as their JSON text; empty for anything but an object (never throws).
[[nodiscard]] SdkStringMap AttributionTextToDictionary(const std::string& text);
/// The inverse: a JSON object of text members.
[[nodiscard]] std::string AttributionDictionaryToText(const SdkStringMap& values);

struct AttributionScript {
  std::string id = "1700000000000-1234567";
  /// Delivered after StartSdk; none: the failure callback with `conversionError`.
  std::optional<std::string> conversionData = R"({"af_status":"Organic","is_first_launch":true})";
  std::string conversionError = "network error";
  double conversionSeconds = 1.0;  ///< real time after StartSdk
};

class SimulatedAttribution final : public AttributionSdk {
 public:
  SimulatedAttribution(SdkCallLog& log, SdkScheduler& scheduler) : log_(log), scheduler_(scheduler) {}
  void SetIsDebug(bool debug) override;
  void StartAdRevenue() override;
  void SetCustomerUserId(const std::string& id) override;
  void InitSdk(const std::string& devKey, const std::string& appId) override;
  void SetCollectDeviceId(bool collect) override;
  void StartSdk() override;
  void SendEvent(const std::string& name, const std::optional<SdkStringMap>& values) override;
  [[nodiscard]] std::string GetId() override;
  void LogAdRevenue(const std::string& network, int mediationNetworkCode, double revenue, const std::string& currency,
                    const SdkStringMap& extra) override;

  void Script(AttributionScript script) { script_ = std::move(script); }
  /// Delivers a deep link (and an app-open attribution) in the next input phase.
  void FireDeepLink(const std::string& link);
  void Reset();

 private:
  SdkCallLog& log_;
  SdkScheduler& scheduler_;
  AttributionScript script_;
  std::uint64_t generation_ = 0;
};

/// Map argument text for the call log: "k=v;k=v" in key order.
[[nodiscard]] std::string SdkArg(const SdkStringMap& values);

}  // namespace engine
