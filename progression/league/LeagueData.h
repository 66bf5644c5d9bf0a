// One league of the simulated league table, as the content lists it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/FieldVisitor.h"

namespace airport {

/// `PlayerCount` is the player's starting position in the league; each update gains a number of
/// places from `MINProgressAmount` to `MAXProgressAmount`, both included.
struct LeagueData {
  std::string LeagueName;
  std::int32_t PlayerCount = 0;
  std::int32_t MINProgressAmount = 0;
  std::int32_t MAXProgressAmount = 0;

  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "LeagueName", LeagueName);
    engine::Field(v, "PlayerCount", PlayerCount);
    engine::Field(v, "MINProgressAmount", MINProgressAmount);
    engine::Field(v, "MAXProgressAmount", MAXProgressAmount);
  }
};

}  // namespace airport
