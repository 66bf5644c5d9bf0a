// The buy zone of a building, in its least form: restores the saved state and buys outright.
#pragma once

#include "engine/core/Component.h"

namespace airport {

class BuildingControllerBase;

/// On the building's object. When it starts it initialises the building's record and opens the
/// building when the save holds it bought. TryBuy pays the remaining price in one payment; the
/// building opens only when the payment went through.
class BuildingContainer final : public engine::Component {
  ENGINE_COMPONENT(BuildingContainer, "BuildingContainer")

 public:
  /// False, and nothing changed, when the building is already open or the price cannot be paid.
  bool TryBuy();
  [[nodiscard]] BuildingControllerBase* Building() const;

  void Start() override;
};

}  // namespace airport
