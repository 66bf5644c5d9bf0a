// What a building needs to know of the member of staff assigned to it.
#pragma once

namespace airport {

class UpgradeController;

/// Implemented by the staff's controller. A building is worked by its employee only while the
/// employee has reached the work spot and is not fatigued; a boosted employee serves 1.5 times
/// faster.
class StageWorker {
 public:
  virtual ~StageWorker() = default;
  [[nodiscard]] virtual bool IsFatigued() const = 0;
  [[nodiscard]] virtual bool IsBoosted() const = 0;
  /// The upgrade controller of the worker's role; asked to find it first when not known yet.
  [[nodiscard]] virtual const UpgradeController* FindRelatedUpgrade() = 0;

 protected:
  StageWorker() = default;
  StageWorker(const StageWorker&) = default;
  StageWorker& operator=(const StageWorker&) = default;
};

}  // namespace airport
