// The open parameters of a popup that prepares its content before it shows.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "ui/navigation/ContentParams.h"

namespace airport {

struct AsyncPopupParams : PopupParams {
  static constexpr const char* kLoadingOverlay = "LoadingOverlay";

  /// An empty overlay id keeps "LoadingOverlay"; the custom opening animation is accepted and not kept.
  explicit AsyncPopupParams(std::string contentType, int waitTimeInSeconds = -1, bool showLoadingOverlay = true,
                            std::string loadingOverlayContentType = {},
                            ::airport::NavigationType navigationType = ::airport::NavigationType::Queue,
                            const std::function<void()>& customOpeningAnimation = {}, bool forceShow = false)
      : PopupParams(std::move(contentType), navigationType, forceShow),
        WaitTimeInSeconds(waitTimeInSeconds),
        ShowLoadingOverlay(showLoadingOverlay),
        LoadingOverlayContentType(loadingOverlayContentType.empty() ? kLoadingOverlay
                                                                    : std::move(loadingOverlayContentType)) {
    (void)customOpeningAnimation;
  }
  /// Takes the id, the navigation type, ForceShow and the caller's callbacks of `popupParams`, and
  /// shows the loading overlay.
  AsyncPopupParams(const PopupParams& popupParams, int waitTimeInSeconds)
      : PopupParams(popupParams.ContentType, popupParams.NavigationType, popupParams.ForceShow),
        WaitTimeInSeconds(waitTimeInSeconds),
        ShowLoadingOverlay(true),
        LoadingOverlayContentType(kLoadingOverlay) {
    CloseCallback = popupParams.CloseCallback;
    OpenCallback = popupParams.OpenCallback;
  }

  /// Seconds the preparation may take; -1 means no limit.
  int WaitTimeInSeconds = -1;
  bool ShowLoadingOverlay = true;
  std::string LoadingOverlayContentType = kLoadingOverlay;
};

}  // namespace airport
