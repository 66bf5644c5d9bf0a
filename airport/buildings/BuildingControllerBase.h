// Base of every building of a level: its opened state and the parts characters use (record, work spot).
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace airport {

class BuildingInformation;
class WorkingCircleBehaviour;

/// Serving, buying and staffing are added with the buildings; characters read only what is here.
class BuildingControllerBase : public engine::Component {
 public:
  /// Buildings of the loaded level, and how many of them are open; reset when a level is disposed.
  static inline std::int32_t TotalBuildingCount = 0;
  static inline std::int32_t ActivatedBuildingCount = 0;
  static void ResetBuildingCounts() {
    TotalBuildingCount = 0;
    ActivatedBuildingCount = 0;
  }
  /// Every building of the level is open.
  [[nodiscard]] static bool IsAllBuildingsActivated() { return ActivatedBuildingCount >= TotalBuildingCount; }

  /// Opened (bought or restored).
  bool IsActivated = false;
  /// The player works the building (set and cleared by the player's work state).
  bool IsPlayerOnProcessing = false;
  /// An employee works the building; staff are added with the buildings.
  [[nodiscard]] virtual bool IsEmployeeOnProcessing() const { return false; }

  /// The record on the same object; null when the content has none.
  [[nodiscard]] BuildingInformation* GetBuildingInformation() const;
  /// The working ring among the children, inactive ones included; null when none.
  [[nodiscard]] WorkingCircleBehaviour* GetWorkingCircleBehaviour() const;

 protected:
  BuildingControllerBase() = default;
  BuildingControllerBase(const BuildingControllerBase&) = default;
};

}  // namespace airport
