// Saved state of one play-time reward.
#pragma once

#include "engine/core/FieldVisitor.h"

namespace airport {

/// A shared record: its dictionary holds it by reference (std::shared_ptr), a change of a field
/// notifies no one, and a record equals only itself. Its users publish a change by removing the
/// key and adding it again with the same record.
struct PlayTimeRewardData {
  bool isCollected = false;
  bool timeExpired = false;
  bool isRewardUsing = false;

  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "isCollected", isCollected);
    engine::Field(v, "timeExpired", timeExpired);
    engine::Field(v, "isRewardUsing", isRewardUsing);
  }
};

}  // namespace airport
