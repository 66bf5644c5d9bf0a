// The open parameters the welcome-back popup could take (it is opened with plain parameters).
#pragma once

#include <string>
#include <utility>

#include "ui/navigation/ContentParams.h"

namespace airport {

struct WelcomeBackPopUpParams : PopupParams {
  WelcomeBackPopUpParams(std::string contentType, std::string name, ::airport::NavigationType type, bool forceShow,
                         bool showBackgroundImage)
      : PopupParams(std::move(contentType), type, forceShow, showBackgroundImage), airportName(std::move(name)) {}
  std::string airportName;
};

}  // namespace airport
