// The content ids of the ad screens.
#pragma once

namespace airport {

struct AdContentTypes {
  static constexpr const char* AdsNotReadyOverlay = "AdsNotReadyOverlay";
  static constexpr const char* ConsentOverlay = "ConsentOverlay";
};

}  // namespace airport
