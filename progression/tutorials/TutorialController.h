// The hand tutorials: for now the stop the level end asks for.
#pragma once

#include "foundation/singletons/SingletonBehaviour.h"

namespace airport {

class TutorialController final : public SingletonBehaviour<TutorialController> {
  ENGINE_COMPONENT(TutorialController, "TutorialController")

 public:
  /// Finishes the active hand tutorial; a warning when none runs.
  void StopActiveTutorial();
  [[nodiscard]] bool HasActiveTutorial() const { return hasActiveTutorial_; }

 protected:
  void OnAwake() override {}

 private:
  bool hasActiveTutorial_ = false;
};

}  // namespace airport
