// What a component that owns a passenger stage (a stage manager) tells the buildings below it.
#pragma once

#include "airport/stages/StageType.h"

namespace airport {

/// Mixed into the component of a stage manager; a building record takes the stage of the nearest
/// owner among its parents when it is created.
class StageOwner {
 public:
  virtual ~StageOwner() = default;
  [[nodiscard]] virtual StageType OwnedStageType() const = 0;

 protected:
  StageOwner() = default;
  StageOwner(const StageOwner&) = default;
  StageOwner& operator=(const StageOwner&) = default;
};

}  // namespace airport
