// The open parameters of the day popup: the flights and check-in passengers of the day.
#pragma once

#include <cstdint>

#include "ui/navigation/ContentParams.h"

namespace airport {

/// Content "NewInterstitialDaySystemPopup", navigation type Queue, not forced.
struct NewInterstitialDaySystemPopupParams : PopupParams {
  NewInterstitialDaySystemPopupParams(std::int32_t flightCount, std::int32_t passengerCount)
      : PopupParams("NewInterstitialDaySystemPopup", ::airport::NavigationType::Queue, false, true),
        FlightCount(flightCount),
        PassengerCount(passengerCount) {}
  std::int32_t FlightCount = 0;
  std::int32_t PassengerCount = 0;
};

}  // namespace airport
