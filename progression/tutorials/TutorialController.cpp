/*
 * Gives callers one entry point for the hand animations and lets only one run at a time. Play
 * looks the kind up in the dictionary, marks it active and hands it a completion that clears the
 * mark before calling the caller's own. StopActiveTutorial only asks the hand to finish; the mark
 * goes when that completion runs. CheckContent verifies the dictionary those lookups depend on.
 */
#include "progression/tutorials/TutorialController.h"

#include "engine/core/ContentCheck.h"
#include "engine/core/World.h"
#include "progression/tutorials/ClaimTutorial.h"
#include "progression/tutorials/DragTutorial.h"
#include "progression/tutorials/HoldTutorial.h"
#include "progression/tutorials/TapTutorial.h"

namespace airport {

void TutorialController::VisitFields(engine::FieldVisitor& v) {
  SingletonBehaviour<TutorialController>::VisitFields(v);
  engine::Field(v, "_tutorialDictionary", _tutorialDictionary);
}

void TutorialController::CheckContent(engine::ContentCheck& check) const {
  SingletonBehaviour<TutorialController>::CheckContent(check);
  constexpr const char* kRule = "every hand tutorial has its hand";
  // Pairs each kind with a type test, since the dictionary holds base handles and would accept,
  // say, a drag hand under Tap.
  const struct {
    TutorialType type;
    const char* name;
    bool (*ofKind)(const TutorialBase&);
  } kinds[] = {
      {TutorialType::Tap, "Tap", [](const TutorialBase& t) { return dynamic_cast<const TapTutorial*>(&t) != nullptr; }},
      {TutorialType::Drag, "Drag",
       [](const TutorialBase& t) { return dynamic_cast<const DragTutorial*>(&t) != nullptr; }},
      {TutorialType::Hold, "Hold",
       [](const TutorialBase& t) { return dynamic_cast<const HoldTutorial*>(&t) != nullptr; }},
      {TutorialType::Claim, "Claim",
       [](const TutorialBase& t) { return dynamic_cast<const ClaimTutorial*>(&t) != nullptr; }},
  };
  for (const auto& kind : kinds) {
    const engine::Handle<TutorialBase>* entry = _tutorialDictionary.Find(kind.type);
    const TutorialBase* hand = entry != nullptr ? entry->Get() : nullptr;
    const std::string name(kind.name);
    if (hand == nullptr) {
      check.Fail(*this, kRule, "_tutorialDictionary has no " + name + " tutorial");
      // Without a hand the remaining checks have nothing to read; the next kind is still checked.
      continue;
    }
    if (!kind.ofKind(*hand)) check.Fail(*hand, kRule, name + " refers to a hand of another kind");
    if (hand->HandImage.Get() == nullptr) check.Fail(*hand, kRule, "HandImage is not set");
    if (hand->Text.Get() == nullptr) check.Fail(*hand, kRule, "Text is not set");
    if (const auto* hold = dynamic_cast<const HoldTutorial*>(hand); hold != nullptr && hold->holdPoint.Get() == nullptr)
      check.Fail(*hand, kRule, "holdPoint is not set");
    if (const auto* drag = dynamic_cast<const DragTutorial*>(hand)) {
      int points = 0;
      // Only set entries count: three entries with one null give 2 and pass, two with one null
      // give 1 and fail.
      for (const auto& point : drag->_pathTransforms)
        if (point.Get() != nullptr) ++points;
      if (points < 2) check.Fail(*hand, kRule, "_pathTransforms holds " + std::to_string(points) + " points, 2 needed");
    }
  }
}

void TutorialController::Play(TutorialType type, std::function<void()> onComplete, const std::string& text,
                              bool finishOnInput, float speedMultiplier) {
  engine::Log& log = GetWorld().GetLog();
  // A refused request returns before the fields below change, so the last type, text and count
  // describe accepted requests only.
  if (const TutorialBase* running = _activeTutorial.Get()) {
    log.Error("There is a tutorial which is currently running!   _activeTutorial.GetTextMassage = " +
              running->GetTextMassage() + "    play type " + std::to_string(static_cast<int>(type)) +
              "  text = " + text);
    return;
  }
  lastType_ = type;
  if (!text.empty()) lastText_ = text;
  // Counted before the lookup, so a request for a kind without a hand is included.
  ++requestCount_;
  const engine::Handle<TutorialBase>* entry = _tutorialDictionary.Find(type);
  TutorialBase* tutorial = entry != nullptr ? entry->Get() : nullptr;
  if (tutorial == nullptr) {
    log.Error("There is not a tutorial with type: " + std::to_string(static_cast<int>(type)));
    return;
  }
  // Written as a negated comparison so that NaN is caught along with zero and negatives; the pulse
  // divides by this value.
  if (!(speedMultiplier > 0.0f)) {
    log.Warning("TutorialController: speed multiplier " + std::to_string(speedMultiplier) +
                " is not above 0; 1 is used");
    speedMultiplier = 1.0f;
  }
  // Set before Animate, so the hand already counts as running while it starts up.
  _activeTutorial = tutorial;
  engine::Handle<TutorialController> self(this);
  tutorial->Animate(
      [self, done = std::move(onComplete)] {
        // Cleared before the caller's completion, which can therefore call Play for the next hand
        // without being refused. The handle covers a controller destroyed during the animation;
        // the completion runs even then.
        if (TutorialController* controller = self.Get()) controller->_activeTutorial = nullptr;
        if (done) done();
      },
      text, finishOnInput, speedMultiplier);
}

void TutorialController::StopActiveTutorial() {
  TutorialBase* running = _activeTutorial.Get();
  if (running == nullptr) {
    GetWorld().GetLog().Warning("There is not an active tutorial!");
    return;
  }
  // The hand stays active until its wait notices the flag, so a Play right after this call is
  // still refused; start the next hand from the completion instead.
  running->OnFinish();
}

}  // namespace airport
