#include "minigames/vip/ShuttleBehaviour.h"

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace airport {

void ShuttleBehaviour::ToggleDoor(bool open, float durationDelay) {
  _doorTween.Kill();
  if (!open) {
    _isDoorOpened = false;
    return;
  }
  engine::Handle<ShuttleBehaviour> self(this);
  _doorTween = engine::TweenSystem::Of(GetWorld())
                   .DelayedCall(
                       durationDelay,
                       [self] {
                         if (ShuttleBehaviour* s = self.Get()) s->_isDoorOpened = true;
                       },
                       engine::TweenClock::Scaled);
}

}  // namespace airport
