// The content ids of the screens every game of the studio shares.
#pragma once

namespace airport {

struct CommonContentTypes {
  /// Only the back key reaches it.
  static constexpr const char* MainMenuPanel = "MainMenuPanel";
  static constexpr const char* UpdateRequiredPopup = "UpdateRequiredPopup";
  static constexpr const char* LoadingOverlay = "LoadingOverlay";
  static constexpr const char* NoInternetOverlay = "NoInternetOverlay";
  static constexpr const char* IDFAAuthorizationOverlay = "IDFAAuthorizationOverlay";
};

}  // namespace airport
