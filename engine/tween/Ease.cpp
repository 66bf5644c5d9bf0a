// Easing curves: the public entry to the curves of EaseCurves.h.
#include "engine/tween/Ease.h"

#include "engine/tween/EaseCurves.h"

namespace engine {

float EaseValue(Ease ease, float t, float overshoot, float period) {
  return detail::EaseCurve(ease, t, overshoot, period);
}

}  // namespace engine
