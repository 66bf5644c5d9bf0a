/*
 * Plays an emoji's motion with tweens and raises OnAnimationComplete when it ends. Animate runs a
 * timed motion chosen by the emoji's type, while ToggleSleep opens a sleep pose that holds until
 * it is toggled off. Listeners should attach before either call. The callbacks hold a handle to
 * the component and look it up when they fire, so one that outlives its emoji does nothing.
 * Returning a finished emoji to the pool is left to the listener, whereas DisposeTweens returns it
 * directly.
 */
#include "characters/feedback/EmojiBehaviour.h"

#include "airport/game/InGameController.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/pool/ObjectPoolManager.h"

namespace airport {

namespace {
// Resting place and size of the sleeping emoji, shared by Animate and ToggleSleep so that both
// settle into the same pose.
const engine::Vector3 kSleepyPoint{0.10603215f, 0.04150588f, 0};
constexpr float kSleepyScale = 0.0035f;
}  // namespace

// The running sequence, the level subscription and the event's listeners belong to the source and
// are left out; the copy starts with none.
EmojiBehaviour::EmojiBehaviour(const EmojiBehaviour& other)
    : engine::Component(other), _animatedObject(other._animatedObject), _emojiType(other._emojiType) {}

void EmojiBehaviour::OnEnable() {
  // Dropping the old connection first keeps a single subscription, however often the object is
  // enabled.
  _levelDisposed.Disconnect();
  _levelDisposed = InGameController::LevelDisposed.Add(*this, [this] { DisposeTweens(); });
}

void EmojiBehaviour::OnDisable() {
  _levelDisposed.Disconnect();
  KillTweens();
}

void EmojiBehaviour::OnDestroy() { KillTweens(); }

// Covers three sets of tweens: those on the animated child, the stored sequence, and the loose
// ones on the emoji's own transform, such as the pop-in, which are not part of the sequence. A new
// tween must be tied to one of these targets, or it will outlive the emoji's use.
void EmojiBehaviour::KillTweens() {
  auto& tweens = engine::TweenSystem::Of(GetWorld());
  if (engine::GameObject* animated = _animatedObject.Get()) tweens.Kill(animated->GetTransform());
  _emojiTween.Kill();
  tweens.Kill(GetTransform());
}

void EmojiBehaviour::DisposeTweens() {
  KillTweens();
  // An emoji that is already inactive has its tweens killed but is not handed to the pool again.
  if (GetGameObject().ActiveInHierarchy()) {
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) pool->ReturnToPool(&GetGameObject());
  }
}

// Grows from nothing to full size in 0.1 s, overshooting slightly through OutBack. Starting at
// zero also clears the scale that a previous use left behind.
void EmojiBehaviour::PopIn() {
  engine::Transform& t = GetTransform();
  t.SetLocalScale(engine::Vector3{0, 0, 0});
  engine::TweenScale(t, 1.0f, 0.1f).SetEase(engine::Ease::OutBack);
}

void EmojiBehaviour::Animate() {
  engine::Transform& t = GetTransform();
  auto& tweens = engine::TweenSystem::Of(GetWorld());
  engine::Handle<EmojiBehaviour> self = this;
  switch (_emojiType) {
    // One pass takes 0.5 + 0.2 + 0.2 + 0.1 = 1.0 s. The callback closing that pass kills the
    // sequence, so completion is raised there and the second loop is not played.
    case EmojiType::Angry: {
      PopIn();
      _emojiTween = tweens.NewSequence();
      _emojiTween.SetTargetKey(&t)
          .AppendInterval(0.5f)
          .Append(engine::TweenLocalRotate(t, engine::Vector3{-90, 30, 0}, 0.2f))
          .Append(engine::TweenLocalRotate(t, engine::Vector3{-90, -30, 0}, 0.2f))
          .Append(engine::TweenScale(t, 0.0f, 0.1f))
          .AppendCallback([self] {
            if (EmojiBehaviour* emoji = self.Get()) {
              emoji->KillTweens();
              emoji->OnAnimationComplete.Raise();
            }
          })
          .SetLoops(2, engine::LoopType::Yoyo);
      break;
    }
    // The tear falls for 0.5 s, then the emoji waits 0.5 s and shrinks for 0.1 s, 1.1 s in all.
    case EmojiType::Bored: {
      PopIn();
      const float y0 = t.Position().y;
      engine::TweenMoveY(t, y0 - 0.006f, 0.5f);
      engine::GameObject* tear = _animatedObject.Get();
      // Remembered before the tear moves, because the emoji is pooled and the next use must find
      // the tear where it began.
      const engine::Vector3 tearStart = tear != nullptr ? tear->GetTransform().LocalPosition() : engine::Vector3{};
      auto scaleOut = [self, tearStart] {
        EmojiBehaviour* emoji = self.Get();
        if (emoji == nullptr) return;
        engine::TweenScale(emoji->GetTransform(), 0.0f, 0.1f).SetDelay(0.5f).OnComplete([self, tearStart] {
          EmojiBehaviour* done = self.Get();
          if (done == nullptr) return;
          // Undoes the small drop made at the start; PopIn resets only the scale.
          done->GetTransform().SetLocalPosition(engine::Vector3{});
          if (engine::GameObject* tearObject = done->_animatedObject.Get())
            tearObject->GetTransform().SetLocalPosition(tearStart);
          done->KillTweens();
          done->OnAnimationComplete.Raise();
        });
      };
      // Without a tear, a delayed call of the same 0.5 s keeps the timing. It is keyed to the
      // emoji's transform so that KillTweens can reach it.
      if (tear != nullptr)
        engine::TweenLocalMoveZ(tear->GetTransform(), -0.0064f, 0.5f).OnComplete(scaleOut);
      else
        tweens.DelayedCall(0.5f, scaleOut, engine::TweenClock::Scaled).SetTargetKey(&t);
      break;
    }
    // Lasts 0.5 + 0.25 + 0.25 + 0.1 + 0.1 = 1.2 s. Each joined move runs alongside a half turn,
    // and the two half turns add up to 360 degrees, so the emoji ends upright. The heights are
    // absolute, all measured from y0: up 0.2, down to 0.2 below, then almost back.
    case EmojiType::Happy: {
      PopIn();
      const float y0 = t.Position().y;
      _emojiTween = tweens.NewSequence();
      _emojiTween.SetTargetKey(&t)
          .AppendInterval(0.5f)
          .Append(engine::TweenRotate(t, engine::Vector3{0, 0, 180}, 0.25f, engine::RotateMode::LocalAxisAdd))
          .Join(engine::TweenMoveY(t, y0 + 0.2f, 0.25f))
          .Append(engine::TweenRotate(t, engine::Vector3{0, 0, 180}, 0.25f, engine::RotateMode::LocalAxisAdd))
          .Join(engine::TweenMoveY(t, y0 - 0.2f, 0.25f))
          .Append(engine::TweenMoveY(t, y0 + 0.002f, 0.1f))
          .Append(engine::TweenScale(t, 0.0f, 0.1f))
          .AppendCallback([self] {
            if (EmojiBehaviour* emoji = self.Get()) {
              emoji->GetTransform().SetLocalPosition(engine::Vector3{});
              emoji->KillTweens();
              emoji->OnAnimationComplete.Raise();
            }
          });
      break;
    }
    // Sets its own start instead of calling PopIn, whose target scale of 1 would be far too large
    // here. The 1.0 s hold counts from the start and so includes the 0.1 s pop-in; the shrink adds
    // another 0.1 s.
    case EmojiType::Sleepy: {
      t.SetLocalScale(engine::Vector3{});
      t.SetLocalPosition(engine::Vector3{});
      engine::TweenLocalMove(t, kSleepyPoint, 0.1f).SetEase(engine::Ease::OutBack);
      engine::TweenScale(t, kSleepyScale, 0.1f).SetEase(engine::Ease::OutBack);
      tweens
          .DelayedCall(1.0f,
                       [self] {
                         EmojiBehaviour* emoji = self.Get();
                         if (emoji == nullptr) return;
                         engine::TweenLocalMove(emoji->GetTransform(), engine::Vector3{}, 0.1f);
                         engine::TweenScale(emoji->GetTransform(), 0.0f, 0.1f).OnComplete([self] {
                           if (EmojiBehaviour* done = self.Get()) done->OnAnimationComplete.Raise();
                         });
                       })
          .SetTargetKey(&t);
      break;
    }
  }
}

// Switching on has no end of its own and raises nothing. Switching off shrinks the emoji for 0.1 s
// and then raises OnAnimationComplete.
void EmojiBehaviour::ToggleSleep(bool isEnabled) {
  engine::Transform& t = GetTransform();
  engine::Handle<EmojiBehaviour> self = this;
  if (isEnabled) {
    t.SetLocalScale(engine::Vector3{});
    t.SetLocalPosition(engine::Vector3{});
    engine::TweenLocalMove(t, kSleepyPoint, 0.1f).SetEase(engine::Ease::OutBack);
    engine::TweenScale(t, kSleepyScale, 0.1f).SetEase(engine::Ease::OutBack);
    if (engine::GameObject* letters = _animatedObject.Get()) {
      engine::Transform& lt = letters->GetTransform();
      const float y = t.LocalPosition().y;
      auto& tweens = engine::TweenSystem::Of(GetWorld());
      // Loops without end and is not stored in _emojiTween, so it can only be stopped through the
      // letters' transform, the key it is given here.
      engine::Sequence bob = tweens.NewSequence();
      bob.SetTargetKey(&lt)
          .Append(engine::TweenLocalMoveY(lt, y - 0.4f, 0.6f))
          .Append(engine::TweenLocalMoveY(lt, y + 0.4f, 0.6f))
          .SetLoops(-1, engine::LoopType::Yoyo);
    }
    return;
  }
  engine::TweenLocalMove(t, engine::Vector3{}, 0.1f);
  engine::TweenScale(t, 0.0f, 0.1f).OnComplete([self] {
    EmojiBehaviour* emoji = self.Get();
    if (emoji == nullptr) return;
    // The letters keep bobbing while the emoji shrinks; their endless loop is stopped only once it
    // has vanished.
    if (engine::GameObject* letters = emoji->_animatedObject.Get())
      engine::TweenSystem::Of(emoji->GetWorld()).Kill(letters->GetTransform());
    emoji->OnAnimationComplete.Raise();
  });
}

void EmojiBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_animatedObject", _animatedObject);
  engine::Field(v, "_emojiType", _emojiType);
}

}  // namespace airport
