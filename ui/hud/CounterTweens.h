// The two looks both balance counters share: the icon's pulse and the container's shake.
#pragma once

#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"

namespace airport::CounterTweens {

/// The icon grows to 1.25 times `scale` in 0.1 s and back, four times (ease InOutFlash), ending
/// at `scale`. Game time.
engine::Tween Pulse(engine::Transform& icon, engine::Vector3 scale);
/// Completes the container's running tweens, resets its local rotation, then swings it from +5 to
/// -5 degrees about z in 0.1 s, three times from the start; the rotation is reset at the end.
void Shake(engine::Transform& container);

}  // namespace airport::CounterTweens
