// One airport's offline-income state.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/FieldVisitor.h"

namespace airport {

/// A value record.
struct AirportPassiveRewardData {
  std::string AirportId;
  bool IsAirportActive = false;
  bool IsTicketCollected = false;
  std::int64_t LastTick = 0;  ///< a time as ticks

  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "AirportId", AirportId);
    engine::Field(v, "IsAirportActive", IsAirportActive);
    engine::Field(v, "IsTicketCollected", IsTicketCollected);
    engine::Field(v, "LastTick", LastTick);
  }
  friend bool operator==(const AirportPassiveRewardData&, const AirportPassiveRewardData&) = default;
};

}  // namespace airport
