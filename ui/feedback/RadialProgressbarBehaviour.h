// A reusable radial fill indicator that level content may bind.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace airport {

/// Shows, fills (0 to 1) and hides the radial image `_fillImage`; `UpdateFillAmountAction` hears
/// every fill set while the indicator shows, and 0 when it hides.
class RadialProgressbarBehaviour final : public engine::Component {
  ENGINE_COMPONENT(RadialProgressbarBehaviour, "RadialProgressbarBehaviour")

 public:
  /// Empties the fill, then shows the indicator.
  void Show();
  /// Sets the fill; tells the action only while the indicator shows.
  void UpdateFillAmount(float amount);
  /// Hides the indicator, then tells the action 0.
  void Hide();

  void VisitFields(engine::FieldVisitor& v) override;

  /// The image with the radial fill; level content.
  engine::Handle<engine::Image> _fillImage;
  /// May be empty.
  std::function<void(float)> UpdateFillAmountAction;
};

}  // namespace airport
