// The full-screen fade that hides every scene swap (airport travel, mini-game switches).
#pragma once

#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

namespace airport {

/// One per loaded scene set, on an object of its own with the full-screen image whose authored
/// colour is the cover colour; the object must be active in the main scene when it loads (it then
/// hides itself until the first fade). The fades tween the image's colour linearly on the
/// real-time clock, so a time scale of 0 does not hold them back. A new fade first completes the
/// running one, so no callback is ever lost.
class CrossfadeBehaviour final : public engine::Component {
  ENGINE_COMPONENT(CrossfadeBehaviour, "CrossfadeBehaviour")

 public:
  /// The live fade; null when none exists.
  [[nodiscard]] static CrossfadeBehaviour* Instance() { return _instance.Get(); }
  /// Forgets the fade (a new run in the same process).
  static void ResetStatics() { _instance = {}; }

  /// Shows the fade at the clear colour and fades to full cover in `CrossfadeIn` seconds, then
  /// runs `transitionActiveCallback` when given.
  void BeginTransition(std::function<void()> transitionActiveCallback = {});
  /// Fades the cover away in `CrossfadeOut` x the current alpha seconds (a clear screen, or a
  /// hidden fade: within the call), hides the fade, then runs `transitionCompleteCallback` when given.
  void EndTransition(std::function<void()> transitionCompleteCallback = {});

  /// True while the fade object shows (from a begin until its fade-out has ended).
  [[nodiscard]] bool IsShown() const;
  /// True while the screen is fully covered and no fade runs.
  [[nodiscard]] bool IsCovered() const;
  /// True while a fade runs.
  [[nodiscard]] bool IsFading() const { return _colorTween.IsActive(); }
  /// A fade has begun at least once; never cleared.
  [[nodiscard]] bool Triggered() const { return _triggered; }
  /// The full-screen image on this object, taken on first use (its colour then becomes the cover
  /// colour); null when the object has none.
  [[nodiscard]] engine::Image* Image();

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void CheckContent(engine::ContentCheck& check) const override;

  /// Seconds of a fade to full cover; level content.
  float CrossfadeIn = 0.4f;
  /// Seconds of a fade from full cover to clear; level content.
  float CrossfadeOut = 0.4f;

 private:
  void CompleteRunningFade();

  static inline engine::Handle<CrossfadeBehaviour> _instance;
  engine::Handle<engine::Image> _image;
  bool _imageTaken = false;
  engine::Color _openColor;
  engine::Color _closeColor;
  bool _triggered = false;
  engine::Tween _colorTween;

  ENGINE_STATIC_RESET(CrossfadeBehaviour, ResetStatics);
};

}  // namespace airport
