// The hand tutorials: one on-screen hand animation at a time, and the stop the level end asks for.
#pragma once

#include <functional>
#include <string>

#include "foundation/singletons/SingletonBehaviour.h"
#include "progression/tutorials/TutorialType.h"

namespace airport {

/// The animation kinds (the hand screens) are not in this build: Play remembers the request (kind
/// and caption) for whoever shows it and plays nothing, so no animation is ever active and the
/// completion action never runs.
class TutorialController final : public SingletonBehaviour<TutorialController> {
  ENGINE_COMPONENT(TutorialController, "TutorialController")

 public:
  /// Asks for the hand animation of `type` with the caption `text` (an empty text keeps the last
  /// caption); refused with an error line while one runs.
  void Play(TutorialType type, std::function<void()> onComplete, const std::string& text, bool finishOnInput,
            float speedMultiplier);
  /// Finishes the active hand tutorial; a warning when none runs.
  void StopActiveTutorial();
  /// A hand animation runs.
  [[nodiscard]] bool ActiveTutorial() const { return hasActiveTutorial_; }
  /// The last animation asked for and its caption ("" before the first request).
  [[nodiscard]] TutorialType LastRequestedType() const { return lastType_; }
  [[nodiscard]] const std::string& LastRequestedText() const { return lastText_; }
  /// Requests since the start.
  [[nodiscard]] int RequestCount() const { return requestCount_; }

 protected:
  void OnAwake() override {}

 private:
  bool hasActiveTutorial_ = false;
  TutorialType lastType_ = TutorialType::Tap;
  std::string lastText_;
  int requestCount_ = 0;
};

}  // namespace airport
