// Text forms of analytics parameter values.
#include "services/analytics/AnalyticsParameters.h"

#include "services/gm/RemoteValueText.h"

namespace airport {

std::optional<std::string> AnalyticsValueText(const engine::JsonValue& value) { return RemoteValueText::TextOf(value); }

engine::SdkStringMap ToSdkStringMap(const AnalyticsParameters& parameters) {
  engine::SdkStringMap out;
  for (const auto& [key, value] : parameters) {
    // A null has no text and its key is left out, not sent as an empty string: a = 5 and b = null
    // give one entry, a = "5".
    if (std::optional<std::string> text = AnalyticsValueText(value)) out.emplace(key, std::move(*text));
  }
  return out;
}

}  // namespace airport
