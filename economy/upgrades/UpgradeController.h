// The upgrade tracks of one staffed building kind, as the buildings and staff read them.
#pragma once

#include <optional>

#include "economy/upgrades/UpgradeType.h"

namespace airport {

/// Implemented by the upgrade controller of a building kind; buildings ask it for the current
/// value of a track (seconds per passenger for WorkerSpeed). None when the kind has no such track.
class UpgradeController {
 public:
  virtual ~UpgradeController() = default;
  [[nodiscard]] virtual std::optional<float> GetUpgradeValue(UpgradeType type) const = 0;

 protected:
  UpgradeController() = default;
  UpgradeController(const UpgradeController&) = default;
  UpgradeController& operator=(const UpgradeController&) = default;
};

}  // namespace airport
