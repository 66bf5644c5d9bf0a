#include "foundation/uihelpers/TextAnimationUtility.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

namespace airport {

void TextAnimationUtility::OnEnable() { _text = GetComponent<engine::Text>(); }

void TextAnimationUtility::StopAnimation() {
  engine::Text* t = _text.Get();
  if (t == nullptr) return;
  // The pulse is a tween of the text's transform; tweens set on the text itself go too.
  engine::TweenSystem& tweens = engine::TweenSystem::Of(GetWorld());
  tweens.Kill(t->GetTransform());
  tweens.Kill(*t);
}

void TextAnimationUtility::StartAnimation() {
  engine::Text* t = _text.Get();
  if (t == nullptr) return;
  StopAnimation();
  engine::TweenScale(t->GetTransform(), kPulseScale, kLegDuration)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetEase(engine::Ease::InOutFlash);
}

}  // namespace airport
