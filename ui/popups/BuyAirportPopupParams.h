// The open parameters of the popup that completes a world-map airport: what the airport's buy
// trigger hands the navigation.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/navigation/ContentParams.h"

namespace airport {

/// "BuyAirPortPopup": the airport's id and name, the count that completes it and what runs when
/// the popup ends (true: the airport was completed).
struct BuyAirportPopupParams : PopupParams {
  BuyAirportPopupParams() : PopupParams("BuyAirPortPopup") {}
  std::function<void(bool)> OnCompleted;
  std::string AirportId;
  std::int32_t AdsRequiredCount = 0;
  std::string PortName;
};

}  // namespace airport
