/*
 * Covers and uncovers the screen by tweening the colour of one image between its authored colour
 * and the same colour at alpha 0. BeginTransition shows the object and fades to cover;
 * EndTransition fades back and hides it. Both first finish a fade still running, callback
 * included, and both still run their own callback when there is no image. _colorTween holds the
 * running fade, and the two colours are read once, on the first call of Image.
 */
#include "ui/feedback/CrossfadeBehaviour.h"

#include <utility>

#include "engine/core/ContentCheck.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"

namespace airport {

void CrossfadeBehaviour::VisitFields(engine::FieldVisitor& v) {
  Component::VisitFields(v);
  engine::Field(v, "CrossfadeIn", CrossfadeIn);
  engine::Field(v, "CrossfadeOut", CrossfadeOut);
}

void CrossfadeBehaviour::Awake() {
  // BeginTransition sets _triggered before it activates the object, so an Awake run by that
  // activation doesn't hide the fade again.
  if (!_triggered) GetGameObject().SetActive(false);
  CrossfadeBehaviour* live = _instance.Get();
  // While another fade is alive, the newcomer destroys its own object and leaves _instance alone.
  if (live != nullptr && live != this) {
    GetWorld().Destroy(GetGameObject());
    return;
  }
  _instance = this;
}

void CrossfadeBehaviour::CheckContent(engine::ContentCheck& check) const {
  if (GetComponent<engine::Image>() == nullptr) check.Fail(*this, "the screen fade has its image on its object");
  // An inactive fade never registers itself: every fade would be skipped.
  for (const engine::Transform* t = &GetGameObject().GetTransform(); t != nullptr; t = t->Parent()) {
    // ActiveSelf tells of one object alone, so the parents are walked too; the first inactive one
    // is reported and ends the check.
    if (!t->GetGameObject().ActiveSelf()) {
      check.Fail(*this, "the screen fade is active at load");
      return;
    }
  }
}

engine::Image* CrossfadeBehaviour::Image() {
  if (!_imageTaken) {
    // Set even when no image is found, so the search and its error message happen once.
    _imageTaken = true;
    _image = GetComponent<engine::Image>();
    if (engine::Image* image = _image.Get()) {
      // Read before a fade has changed the image; later its colour could be a half-faded one.
      _openColor = image->GetColor();
      _closeColor = _openColor;
      _closeColor.a = 0;
    } else {
      GetWorld().GetLog().Error("CrossfadeBehaviour: no image on '" + GetGameObject().Name() +
                                "'; the fades end at once");
    }
  }
  return _image.Get();
}

bool CrossfadeBehaviour::IsShown() const { return GetGameObject().ActiveSelf(); }

bool CrossfadeBehaviour::IsCovered() const {
  const engine::Image* image = _image.Get();
  // Compared with the authored alpha, not with 1: an image authored at 0.8 covers fully at 0.8. A
  // shown fade without an image counts as covered.
  return IsShown() && !IsFading() && (image == nullptr || image->Alpha() >= _openColor.a);
}

void CrossfadeBehaviour::CompleteRunningFade() {
  if (!_colorTween.IsActive()) return;
  // Its end and its callback run now; with auto-kill the tween is gone afterwards.
  engine::Tween running = std::exchange(_colorTween, engine::Tween());
  // _colorTween was emptied above, before this runs the callback. A callback that starts a new
  // fade can therefore store its tween there without it being killed below.
  running.Complete();
  running.Kill();
}

void CrossfadeBehaviour::BeginTransition(std::function<void()> transitionActiveCallback) {
  GetWorld().GetLog().Info("Begin TRANSITION");
  // Must come before the object is shown: completing a running fade-out hides the object, which
  // would undo the SetActive(true) below.
  CompleteRunningFade();
  engine::Image* image = Image();
  // Made clear while the object may still be hidden, so the cover colour doesn't flash when it
  // appears.
  if (image != nullptr) image->SetColor(_closeColor);
  _triggered = true;
  GetGameObject().SetActive(true);
  if (image == nullptr) {
    if (transitionActiveCallback) transitionActiveCallback();
    return;
  }
  engine::Handle<engine::Image> target(image);
  _colorTween = engine::TweenSystem::Of(GetWorld())
                    .To<engine::Color>(
                        *image,
                        [target] {
                          const engine::Image* i = target.Get();
                          return i != nullptr ? i->GetColor() : engine::Color{};
                        },
                        [target](engine::Color c) {
                          if (engine::Image* i = target.Get()) i->SetColor(c);
                        },
                        _openColor, CrossfadeIn)
                    .SetEase(engine::Ease::Linear)
                    .SetClock(engine::TweenClock::Real)
                    .OnComplete([callback = std::move(transitionActiveCallback)] {
                      if (callback) callback();
                    });
}

void CrossfadeBehaviour::EndTransition(std::function<void()> transitionCompleteCallback) {
  GetWorld().GetLog().Info("End TRANSITION");
  // A fade-in cut short jumps to full cover and runs its callback here, so the alpha read below is
  // that of the finished cover.
  CompleteRunningFade();
  engine::Image* image = Image();
  engine::Handle<CrossfadeBehaviour> self(this);
  auto cleared = [self, callback = std::move(transitionCompleteCallback)] {
    // Hidden before the callback, so a callback that begins a new fade isn't undone by this line.
    // The callback runs even if the fade itself is gone.
    if (CrossfadeBehaviour* fade = self.Get()) fade->GetGameObject().SetActive(false);
    if (callback) callback();
  };
  // A hidden fade is a clear screen, whatever alpha its image was authored with.
  const float duration = image != nullptr && IsShown() ? CrossfadeOut * image->Alpha() : 0;
  // With CrossfadeOut at 0.4, alpha 1 takes 0.4 s and alpha 0.5 takes 0.2 s; alpha 0 or a hidden
  // fade gives 0 and ends within this call.
  if (image == nullptr || duration <= 0) {
    // Nothing to fade: the screen is clear now.
    if (image != nullptr) image->SetColor(_closeColor);
    cleared();
    return;
  }
  engine::Handle<engine::Image> target(image);
  _colorTween = engine::TweenSystem::Of(GetWorld())
                    .To<engine::Color>(
                        *image,
                        [target] {
                          const engine::Image* i = target.Get();
                          return i != nullptr ? i->GetColor() : engine::Color{};
                        },
                        [target](engine::Color c) {
                          if (engine::Image* i = target.Get()) i->SetColor(c);
                        },
                        _closeColor, duration)
                    .SetEase(engine::Ease::Linear)
                    .SetClock(engine::TweenClock::Real)
                    .OnComplete(std::move(cleared));
}

}  // namespace airport
