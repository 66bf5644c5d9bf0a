// A pooled emoji over a character: plays the motion of its kind, then announces that it is done.
#pragma once

#include "characters/feedback/Emotion.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"

namespace airport {

/// Motions by `_emojiType` (seconds until OnAnimationComplete): Angry 1, Bored 1.1, Happy 1.2,
/// Sleepy 1.1 (its hold is a second of real time). While enabled it disposes itself with the level.
class EmojiBehaviour final : public engine::Component {
  ENGINE_COMPONENT(EmojiBehaviour, "EmojiBehaviour")

 public:
  EmojiBehaviour() = default;
  EmojiBehaviour(const EmojiBehaviour& other);

  engine::Event<> OnAnimationComplete;

  void Animate();
  void ToggleSleep(bool isEnabled);
  /// Kills its tweens and, when it is active, returns it to the pool.
  void DisposeTweens();

  [[nodiscard]] EmojiType GetEmojiType() const { return _emojiType; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _animatedObject;
  EmojiType _emojiType = EmojiType::Happy;

 private:
  void KillTweens();
  void PopIn();

  engine::Sequence _emojiTween;
  engine::Connection _levelDisposed;
};

}  // namespace airport
