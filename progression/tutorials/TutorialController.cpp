#include "progression/tutorials/TutorialController.h"

#include "engine/core/World.h"

namespace airport {

void TutorialController::VisitFields(engine::FieldVisitor& v) {
  SingletonBehaviour<TutorialController>::VisitFields(v);
  engine::Field(v, "_tutorialDictionary", _tutorialDictionary);
}

void TutorialController::Play(TutorialType type, std::function<void()> onComplete, const std::string& text,
                              bool finishOnInput, float speedMultiplier) {
  engine::Log& log = GetWorld().GetLog();
  if (const TutorialBase* running = _activeTutorial.Get()) {
    log.Error("There is a tutorial which is currently running!   _activeTutorial.GetTextMassage = " +
              running->GetTextMassage() + "    play type " + std::to_string(static_cast<int>(type)) +
              "  text = " + text);
    return;
  }
  lastType_ = type;
  if (!text.empty()) lastText_ = text;
  ++requestCount_;
  const engine::Handle<TutorialBase>* entry = _tutorialDictionary.Find(type);
  TutorialBase* tutorial = entry != nullptr ? entry->Get() : nullptr;
  if (tutorial == nullptr) {
    log.Error("There is not a tutorial with type: " + std::to_string(static_cast<int>(type)));
    return;
  }
  if (!(speedMultiplier > 0.0f)) {
    log.Warning("TutorialController: speed multiplier " + std::to_string(speedMultiplier) +
                " is not above 0; 1 is used");
    speedMultiplier = 1.0f;
  }
  _activeTutorial = tutorial;
  engine::Handle<TutorialController> self(this);
  tutorial->Animate(
      [self, done = std::move(onComplete)] {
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
  running->OnFinish();
}

}  // namespace airport
