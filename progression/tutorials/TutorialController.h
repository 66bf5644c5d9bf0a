// The hand tutorials: one on-screen hand animation at a time, played on request, and its stop.
#pragma once

#include <functional>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "foundation/collections/SerializableDictionary.h"
#include "foundation/singletons/SingletonBehaviour.h"
#include "progression/tutorials/TutorialBase.h"
#include "progression/tutorials/TutorialType.h"

namespace airport {

/// Plays the animation of a kind from the content-set dictionary and calls back when it ends:
/// on the player's input of its kind (when the caller asks for that) or on StopActiveTutorial,
/// always at the frame after. While one plays, another request is refused with an error line.
class TutorialController final : public SingletonBehaviour<TutorialController> {
  ENGINE_COMPONENT(TutorialController, "TutorialController")

 public:
  /// The animation of each kind: a TutorialBase on its hidden screen object.
  class TutorialDictionary final : public SerializableDictionary<TutorialType, engine::Handle<TutorialBase>> {};

  TutorialController() = default;
  TutorialController(const TutorialController& other)
      : SingletonBehaviour<TutorialController>(other), _tutorialDictionary(other._tutorialDictionary) {}

  /// Plays the animation of `type` with the caption `text` (an empty text keeps the caption it
  /// showed last); `onComplete` (may be empty) runs when it has ended. `speedMultiplier` divides
  /// the tap and hold scaling times; one not above 0 plays at 1, with a warning.
  void Play(TutorialType type, std::function<void()> onComplete, const std::string& text, bool finishOnInput,
            float speedMultiplier);
  /// Tells the running animation to end (it ends at the next frame); a warning when none runs.
  void StopActiveTutorial();
  /// An animation runs (from Play until the frame after it was told to end).
  [[nodiscard]] bool ActiveTutorial() const { return _activeTutorial.Get() != nullptr; }
  /// The running animation; null when none runs.
  [[nodiscard]] TutorialBase* GetActiveTutorial() const { return _activeTutorial.Get(); }

  /// The last request that was not refused for a running animation, and how many there were;
  /// for inspection.
  [[nodiscard]] TutorialType LastRequestedType() const { return lastType_; }
  [[nodiscard]] const std::string& LastRequestedText() const { return lastText_; }
  [[nodiscard]] int RequestCount() const { return requestCount_; }

  void VisitFields(engine::FieldVisitor& v) override;
  /// Content rule: every kind has its hand, of that kind, with its hand image and caption; the
  /// hold hand its marker, the drag hand at least two path points.
  void CheckContent(engine::ContentCheck& check) const override;

  TutorialDictionary _tutorialDictionary;

 protected:
  void OnAwake() override {}

 private:
  engine::Handle<TutorialBase> _activeTutorial;
  TutorialType lastType_ = TutorialType::Tap;
  std::string lastText_;
  int requestCount_ = 0;
};

}  // namespace airport
