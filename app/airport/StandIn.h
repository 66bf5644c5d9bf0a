// Stand-in boot components until the game's own start-up components take their place in content.
#pragma once

#include <memory>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"

namespace airport_app {

/// A progress bar's value, 0 to 1 (the boot screen's slider).
class ProgressBar final : public engine::Component {
  ENGINE_COMPONENT(ProgressBar, "AirportApp.ProgressBar")
  void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "_value", value); }
  float value = 0;
};

/// Loads `_sceneName` in the background with activation held, shows 0.1 on `_bar` until
/// `_minimumSeconds` of scaled time have passed, then fills the bar and lets the scene activate,
/// which replaces the boot scene (and ends this loader with it). A scene that fails to load is
/// logged and the game is asked to quit.
class BootLoader final : public engine::Component {
  ENGINE_COMPONENT(BootLoader, "AirportApp.BootLoader")
  void VisitFields(engine::FieldVisitor& v) override {
    engine::Field(v, "_sceneName", sceneName);
    engine::Field(v, "_minimumSeconds", minimumSeconds);
    engine::Field(v, "_bar", bar);
  }
  void Start() override;

  std::string sceneName = "Master";
  float minimumSeconds = 1;
  engine::Handle<ProgressBar> bar;

 private:
  static engine::Routine Load(engine::Handle<BootLoader> self, std::shared_ptr<engine::AsyncOperation> op);
  void Show(float value);
  int shownPercent_ = -1;
};

/// Logs "Main scene '<scene>' started" when it starts: the sign that start-up reached the main scene.
class MainSceneMarker final : public engine::Component {
  ENGINE_COMPONENT(MainSceneMarker, "AirportApp.MainSceneMarker")
  void Start() override;
};

/// Registers the stand-in components with the content's registry.
void RegisterStandInComponents(engine::ComponentRegistry& registry);

}  // namespace airport_app
