// What a panel with animations of its own tells the navigation: whether they are over.
#pragma once

#include "engine/core/Event.h"

namespace airport {

/// A panel view may implement it; the popup and overlay managers then wait for its animations
/// before they open the next waiting entry.
class IPanelAnimationsHandler {
 public:
  virtual ~IPanelAnimationsHandler() = default;
  /// (isSkipped)
  engine::Event<bool> AllAnimationsFinished;
  [[nodiscard]] virtual bool IsAnimationsFinished() const = 0;
};

}  // namespace airport
