// What the heads-up display's pet timer reads of a pet that stays only for a while.
#pragma once

#include "engine/core/Component.h"

namespace airport {

/// The stray pet derives from it and counts its stay down.
class PetStaySource : public engine::Component {
 public:
  /// Seconds left of the pet's stay (0 or less once it is over).
  [[nodiscard]] virtual float PetStayDuration() const = 0;

 protected:
  PetStaySource() = default;
  PetStaySource(const PetStaySource& other) = default;
};

}  // namespace airport
