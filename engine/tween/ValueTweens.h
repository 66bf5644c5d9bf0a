// Colour, alpha and single-value tweens of any component, bound through its getter and setter.
#pragma once

#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

// Each runs on the tween system of the component's world, has the component as its target (kill /
// complete by it) and dies with it. The UI module and game code bind images, sprites, materials,
// fills and sliders here.

/// The whole colour.
inline Tween TweenColor(Component& target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                        float duration) {
  return TweenSystem::Of(target.GetWorld()).To<Color>(target, std::move(get), std::move(set), to, duration);
}

/// Alpha only: the other channels are read from the target at each update and kept.
inline Tween TweenAlpha(Component& target, std::function<Color()> get, std::function<void(Color)> set, float to,
                        float duration) {
  auto getAlpha = [get] { return get().a; };
  auto setAlpha = [get, set](float a) {
    Color c = get();
    c.a = a;
    set(c);
  };
  return TweenSystem::Of(target.GetWorld()).To<float>(target, getAlpha, setAlpha, to, duration);
}

/// One value: a fill amount, a slider value, a material float, a camera size.
inline Tween TweenFloat(Component& target, std::function<float()> get, std::function<void(float)> set, float to,
                        float duration) {
  return TweenSystem::Of(target.GetWorld()).To<float>(target, std::move(get), std::move(set), to, duration);
}

}  // namespace engine
