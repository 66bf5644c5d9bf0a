// The ad formats, by their fixed numbers, and the mapping of ad-unit names onto them.
#pragma once

#include <cstdint>
#include <string_view>

namespace airport {

/// `Native` is never produced.
enum class AdFormat : std::int32_t { None = 0, Banner = 1, Interstitial = 2, RewardedVideo = 3, Native = 4 };

class AdFormatExtensions {
 public:
  AdFormatExtensions() = delete;
  /// By substring, case-sensitive, first match wins: "banner", then "interstitial", then
  /// "rewarded"; anything else is None.
  [[nodiscard]] static AdFormat ToAdFormat(std::string_view text);
  /// The format's name ("RewardedVideo", ...); "Unknown" for a number outside the formats.
  [[nodiscard]] static std::string_view Name(AdFormat format);
};

}  // namespace airport
