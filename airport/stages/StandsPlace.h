// The common part of standing and waiting areas: slots made from the stands placed in the level.
#pragma once

#include <vector>

#include "airport/stages/Place.h"
#include "airport/stages/StandingBehaviour.h"
#include "engine/core/Handle.h"

namespace airport {

/// When created: Capacity = the number of stands, every slot free, and the stands reordered stably
/// with the Sitting ones first, so seats fill before standing spots. Slot i is stand i.
class StandsPlace : public Place {
 public:
  /// An area that is not activated is never offered by its manager.
  bool IsActivated = true;

  [[nodiscard]] std::optional<IndexVector3Pair> GetFirstAvailableIndex() const override;
  [[nodiscard]] const std::vector<engine::Handle<StandingBehaviour>>& Stands() const { return _stands; }
  /// Code-made areas set their stands before the object is activated, as content does.
  void SetStands(std::vector<engine::Handle<StandingBehaviour>> stands) { _stands = std::move(stands); }

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  StandsPlace() = default;
  StandsPlace(const StandsPlace&) = default;

  std::vector<engine::Handle<StandingBehaviour>> _stands;
};

}  // namespace airport
