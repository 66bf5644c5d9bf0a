// Easing curves: map a tween's linear progress to the eased progress of its value.
#pragma once

#include <cstdint>

namespace engine {

/// The curves. `Unset` stands for the tween system's default ease (OutQuad unless changed in
/// TweenSystemDef); every other value names its curve. The numbering is stable (content stores it).
enum class Ease : std::uint8_t {
  Unset = 0,
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
};

/// The ease used when a tween names none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
/// Overshoot of the back eases and amplitude of the elastic ones when a tween gives none.
inline constexpr float kDefaultOvershoot = 1.70158f;
/// Number of flashes of the flash eases when a tween gives none.
inline constexpr float kDefaultFlashes = 1.0f;

/// Eased progress for linear progress `t` in [0, 1]. Every curve maps 0 to 0 and 1 to 1, except the
/// flash eases with an even number of flashes, which end where they started. `overshoot` is the back
/// eases' overshoot, the elastic eases' amplitude and the flash eases' number of flashes (values
/// <= 0 take the curve's default); `period` is the elastic period (<= 0: the default 0.3).
/// `Unset` evaluates the default ease.
[[nodiscard]] float EaseValue(Ease ease, float t, float overshoot = 0.0f, float period = 0.0f);

}  // namespace engine
