// Named values that travel with an analytics event, and their text form for the SDKs.
#pragma once

#include <map>
#include <string>

#include "engine/json/JsonValue.h"
#include "engine/sdk/AttributionSdk.h"
#include "services/ads/QorAd.h"

namespace airport {

/// Event parameters, by name. The same type as the rewarded-video extras, so those pass on
/// unchanged. A JSON null stands for a missing value.
using AnalyticsParameters = RewardedVideoParameters;

/// The text of one parameter value: strings as they are, integers in decimal, other numbers in
/// the invariant general form ("0.5", "12.000001"), booleans "True" or "False", other JSON as its
/// compact text; none for null.
[[nodiscard]] std::optional<std::string> AnalyticsValueText(const engine::JsonValue& value);

/// Every non-null parameter as text, for SDKs that take text values.
[[nodiscard]] engine::SdkStringMap ToSdkStringMap(const AnalyticsParameters& parameters);

}  // namespace airport
