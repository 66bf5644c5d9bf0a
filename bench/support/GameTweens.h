// The tweens the game runs all the time, for benchmark scenes: one kind per index, and the bubble sequence.
#pragma once

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

namespace bench {

// Starts an endless tween of kind `i % 5` on `t`: bobbing, pulsing, spinning, moving, or a bar filling `*value`.
inline void StartGameTween(engine::TweenSystem& tweens, engine::Transform& t, int i, float* value) {
  using namespace engine;
  switch (i % 5) {
    case 0: TweenLocalMoveY(t, 1, 0.5f).SetLoops(-1, LoopType::Yoyo); break;
    case 1: TweenScale(t, 1.15f, 0.6f).SetEase(Ease::InOutFlash).SetLoops(-1, LoopType::Yoyo); break;
    case 2:
      TweenLocalRotate(t, {0, 360, 0}, 1.0f, RotateMode::LocalAxisAdd)
          .SetEase(Ease::Linear)
          .SetLoops(-1, LoopType::Incremental);
      break;
    case 3: TweenMove(t, {5, 0, 5}, 2.0f).SetEase(Ease::OutCubic).SetLoops(-1, LoopType::Yoyo); break;
    default:
      tweens.To<float>([value] { return *value; }, [value](float x) { *value = x; }, 1.0f, 0.75f)
          .SetLoops(-1, LoopType::Restart);
      break;
  }
}

// Starts an endless sequence of two tweens and a callback on `t` (a bubble popping up and back).
inline void StartGameSequence(engine::TweenSystem& tweens, engine::Transform& t) {
  using namespace engine;
  tweens.NewSequence()
      .Append(TweenLocalMoveY(t, 1, 0.4f).SetEase(Ease::OutBack))
      .Append(TweenScale(t, 0.8f, 0.3f))
      .AppendCallback([] {})
      .SetLoops(-1, LoopType::Yoyo);
}

}  // namespace bench
