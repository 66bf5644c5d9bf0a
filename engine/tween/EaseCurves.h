// Internal to engine/tween: the easing curves inline, for the tween passes and EaseValue.
#pragma once

#include <cmath>

#include "engine/tween/Ease.h"

namespace engine::detail {

// Computes every easing curve as stateless inline arithmetic on floats, with EaseCurve as the one
// switch that picks the formula. Bounce and elastic are written out only in their out form: the in
// form is 1 - out(1 - t), and the in-out form squeezes the in form into the first half and the out
// form into the second. The flash eases first bend the progress like a quadratic ease, or leave it
// even, and then pass it to a cosine swing. Progress is expected in 0 to 1, and most curves do not
// clamp it.
inline constexpr float kEasePi = 3.14159265358979f;
inline constexpr float kEaseHalfPi = kEasePi * 0.5f;

// Four parabolas of equal steepness, each shifted and raised so that neighbours meet at 1. This
// works because n is d squared: at t = 1/2.75 the first piece gives 1, and the second gives 0.25 +
// 0.75 = 1.
inline float BounceOut(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// A sine around 1 that decays with 2^(-10t). The shift s makes the sine term exactly -1 at t = 0,
// so the curve starts at 0: amplitude 1 and period 0.3 give s = 0.075, a quarter turn. The period
// must not be 0, which EaseCurve ensures.
inline float ElasticOut(float t, float amplitude, float period) {
  // Out-elastic; the in and in-out forms mirror it.
  if (t <= 0.0f) return 0.0f;
  // The decay leaves up to about a/1024 at t = 1, so the end is returned exactly.
  if (t >= 1.0f) return 1.0f;
  float a = amplitude;
  float s;
  // Below 1 the amplitude is raised to 1, because asin(1 / a) has no real result there.
  if (a < 1.0f) {
    a = 1.0f;
    s = period / 4.0f;
  } else {
    s = period / (2.0f * kEasePi) * std::asin(1.0f / a);
  }
  return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kEasePi) / period) + 1.0f;
}

// Gives 0 at even phases and 1 at odd ones. With 2 flashes, t = 0.5 reaches 1 and t = 1 is back at
// 0.
inline float FlashSwing(float phase) { return (1.0f - std::cos(kEasePi * phase)) * 0.5f; }

[[gnu::always_inline]] inline float EaseCurve(Ease ease, float t, float overshoot, float period) {
  // Unset becomes the compile-time default here; a tween system's own default has to be resolved
  // before the call.
  if (ease == Ease::Unset) ease = kDefaultEase;
    // Parameters with their defaults, computed only by the curves that use them.
#define EASE_BACK (overshoot > 0.0f ? overshoot : kDefaultOvershoot)
// The elastic curves fall back to 1, the smallest amplitude ElasticOut uses unchanged.
#define EASE_AMPLITUDE (overshoot > 0.0f ? overshoot : 1.0f)
#define EASE_PERIOD (period > 0.0f ? period : 0.3f)
#define EASE_FLASHES (overshoot > 0.0f ? overshoot : kDefaultFlashes)
  switch (ease) {
    case Ease::Unset:
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kEaseHalfPi);
    case Ease::OutSine: return std::sin(t * kEaseHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kEasePi * t) - 1.0f);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    // Both halves give 0.5 at t = 0.5, so there is no jump at the switch.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      const float u = 2.0f * t - 2.0f;
      return 0.5f * u * u * u + 1.0f;
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: {
      const float u = t - 1.0f;
      return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8.0f * t * t * t * t;
      const float u = t - 1.0f;
      return 1.0f - 8.0f * u * u * u * u;
    }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: {
      const float u = t - 1.0f;
      return 1.0f + u * u * u * u * u;
    }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16.0f * t * t * t * t * t;
      const float u = t - 1.0f;
      return 1.0f + 16.0f * u * u * u * u * u;
    }
    // The power alone would give 1/1024 at t = 0 instead of 0.
    case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    // The fmax keeps a t slightly above 1 from turning the root into NaN.
    case Ease::InCirc: return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
    case Ease::OutCirc: {
      const float u = t - 1.0f;
      return std::sqrt(std::fmax(0.0f, 1.0f - u * u));
    }
    case Ease::InOutCirc: {
      if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - 4.0f * t * t)));
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (std::sqrt(std::fmax(0.0f, 1.0f - u * u)) + 1.0f);
    }
    case Ease::InElastic: return 1.0f - ElasticOut(1.0f - t, EASE_AMPLITUDE, EASE_PERIOD);
    case Ease::OutElastic: return ElasticOut(t, EASE_AMPLITUDE, EASE_PERIOD);
    case Ease::InOutElastic:
      return t < 0.5f ? 0.5f * (1.0f - ElasticOut(1.0f - 2.0f * t, EASE_AMPLITUDE, EASE_PERIOD))
                      : 0.5f * ElasticOut(2.0f * t - 1.0f, EASE_AMPLITUDE, EASE_PERIOD) + 0.5f;
    // Dips below 0 before it rises: with the default overshoot, t = 0.5 gives about -0.088.
    case Ease::InBack: {
      const float back = EASE_BACK;
      return t * t * ((back + 1.0f) * t - back);
    }
    case Ease::OutBack: {
      const float back = EASE_BACK;
      const float u = t - 1.0f;
      return u * u * ((back + 1.0f) * u + back) + 1.0f;
    }
    case Ease::InOutBack: {
      const float s = EASE_BACK * 1.525f;
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * (u * u * ((s + 1.0f) * u - s));
      }
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    case Ease::InBounce: return 1.0f - BounceOut(1.0f - t);
    case Ease::OutBounce: return BounceOut(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * (1.0f - BounceOut(1.0f - 2.0f * t)) : 0.5f * BounceOut(2.0f * t - 1.0f) + 0.5f;
    // Flash curves: `flashes` half-swings between start and end, crowded towards the end (In), the
    // start (Out), both ends (InOut) or evenly spaced (Flash).
    case Ease::Flash: return FlashSwing(EASE_FLASHES * t);
    // Squaring t delays the swings: with 2 flashes the peak comes at t = 0.707 rather than 0.5.
    case Ease::InFlash: return FlashSwing(EASE_FLASHES * t * t);
    case Ease::OutFlash: return FlashSwing(EASE_FLASHES * t * (2.0f - t));
    case Ease::InOutFlash: return FlashSwing(EASE_FLASHES * (t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t));
  }
#undef EASE_BACK
#undef EASE_AMPLITUDE
#undef EASE_PERIOD
#undef EASE_FLASHES
  // Reached only by a value outside the enumerators, which then runs linearly.
  return t;
}

}  // namespace engine::detail
