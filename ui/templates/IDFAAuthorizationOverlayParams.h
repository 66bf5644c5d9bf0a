// The open parameters of the tracking pre-prompt: where the request came from.
#pragma once

#include <string>
#include <utility>

#include "ui/navigation/OverlayParams.h"

namespace airport {

struct IDFAAuthorizationOverlayParams : OverlayParams {
  IDFAAuthorizationOverlayParams(bool openedAtStart, bool isInitial, std::string contentType, bool ignoreCloseButton,
                                 bool showBackgroundImage, bool animationEnabled)
      : OverlayParams(std::move(contentType), ignoreCloseButton, showBackgroundImage, animationEnabled,
                      ::airport::NavigationType::Stack),
        OpenedAtStart(openedAtStart),
        IsInitial(isInitial) {}

  bool OpenedAtStart = false;
  bool IsInitial = false;
};

}  // namespace airport
