// The open parameters of overlays, and those of the loading overlay.
#pragma once

#include <string>
#include <utility>

#include "ui/navigation/ContentParams.h"

namespace airport {

struct OverlayParams : ContentParams {
  OverlayParams() = default;
  explicit OverlayParams(std::string contentType, bool ignoreCloseButton = false, bool showBackgroundImage = true,
                         bool animationEnabled = true,
                         ::airport::NavigationType navigationType = ::airport::NavigationType::Stack)
      : ContentParams(std::move(contentType)),
        NavigationType(navigationType),
        IgnoreCloseButton(ignoreCloseButton),
        ShowBackgroundImage(showBackgroundImage),
        AnimationEnabled(animationEnabled) {}

  ::airport::NavigationType NavigationType = ::airport::NavigationType::Stack;
  /// Carried for the views; the navigation does not act on it.
  bool IgnoreCloseButton = false;
  /// Carried for the views; the navigation does not act on it.
  bool ShowBackgroundImage = true;
  /// Off: the overlay opens and closes at once, without its scale animation.
  bool AnimationEnabled = true;
};

/// "LoadingOverlay" at the front, with its background.
struct LoadingOverlayParams : OverlayParams {
  explicit LoadingOverlayParams(bool animationEnabled)
      : OverlayParams("LoadingOverlay", false, true, animationEnabled, ::airport::NavigationType::Stack) {}
};

}  // namespace airport
