// The open parameters of the stray pet's adoption popup.
#pragma once

#include <functional>

#include "ui/navigation/ContentParams.h"

namespace airport {

/// "AdoptPetPopup", queued, not forced, with its background: `OnCompleted` hears once per offer
/// whether the pet was adopted.
struct AdoptPetPopupParams : PopupParams {
  AdoptPetPopupParams() : PopupParams("AdoptPetPopup", NavigationType::Queue, false, true) {}
  std::function<void(bool)> OnCompleted;
};

}  // namespace airport
