// Groups the standing areas of one stage or facility: is a slot free, and which is the first.
#pragma once

#include <optional>
#include <vector>

#include "airport/stages/IndexVector3Pair.h"
#include "airport/stages/StandingArea.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace airport {

/// The areas are found once, when the manager is created: the active StandingArea components on
/// its object and below, in hierarchy order. Areas inactive then are never offered.
class StandingAreaManager final : public engine::Component {
  ENGINE_COMPONENT(StandingAreaManager, "StandingAreaManager")

 public:
  [[nodiscard]] bool IsThereAvailablePlaceInAnyArea() const;
  /// The first free slot of the earliest activated area with room; `availableArea` names that
  /// area and is left untouched when there is none.
  std::optional<IndexVector3Pair> GetFirstAvailablePlaceInAreas(StandingArea*& availableArea) const;
  [[nodiscard]] std::optional<IndexVector3Pair> GetFirstAvailablePlaceInAreas() const;
  [[nodiscard]] bool IsTherePassengerWaitingInAnyWaitingArea() const;

  [[nodiscard]] const std::vector<engine::Handle<StandingArea>>& StandingAreas() const { return _standingAreas; }

  void Awake() override;

 private:
  std::vector<engine::Handle<StandingArea>> _standingAreas;
};

}  // namespace airport
