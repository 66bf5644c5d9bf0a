/*
 * Sorts ad-unit names into formats by substring and turns formats back into display names, without
 * keeping any state.
 */
#include "foundation/connectivity/AdFormat.h"

namespace airport {

AdFormat AdFormatExtensions::ToAdFormat(std::string_view text) {
  // A text holding both "rewarded" and "interstitial" gives Interstitial, because that test runs
  // earlier.
  if (text.find("banner") != std::string_view::npos) return AdFormat::Banner;
  if (text.find("interstitial") != std::string_view::npos) return AdFormat::Interstitial;
  if (text.find("rewarded") != std::string_view::npos) return AdFormat::RewardedVideo;
  return AdFormat::None;
}

std::string_view AdFormatExtensions::Name(AdFormat format) {
  switch (format) {
    case AdFormat::None: return "None";
    case AdFormat::Banner: return "Banner";
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::RewardedVideo: return "RewardedVideo";
    case AdFormat::Native: return "Native";
  }
  return "Unknown";
}

}  // namespace airport
