/*
 * Carries the program from the boot scene to the main one. BootLoader::Start begins the background
 * load and gives the operation to the Load routine, which counts time frame by frame and reports
 * through Show. When the new scene starts, its MainSceneMarker logs the moment.
 */
#include "app/airport/StandIn.h"

#include <cmath>
#include <cstdio>

#include "engine/core/World.h"

namespace airport_app {

void BootLoader::Start() {
  engine::World& world = GetWorld();
  world.GetLog().Info("Boot: loading scene '" + sceneName + "'");
  std::shared_ptr<engine::AsyncOperation> op = world.LoadSceneAsync(sceneName);
  op->priority = 1;
  // Has to be set before the routine runs, or a quick load could activate ahead of the minimum
  // time.
  op->SetAllowSceneActivation(false);
  StartCoroutine(Load(engine::Handle<BootLoader>(this), op));
}

engine::Routine BootLoader::Load(engine::Handle<BootLoader> self, std::shared_ptr<engine::AsyncOperation> op) {
  double timer = 0;
  while (!op->IsDone()) {
    // Looked up again after every yield, since the loader may have been destroyed between frames.
    BootLoader* loader = self.Get();
    if (!loader) co_return;
    timer += loader->GetWorld().Time().deltaTime;
    // With a minimum of 1 and frames of 0.5 s, the timer holds at 0.5 and 1.0 and lets go at 1.5.
    if (timer <= loader->minimumSeconds) {
      loader->Show(0.1f);
    } else {
      loader->Show(1.0f);
      op->SetAllowSceneActivation(true);
    }
    co_yield engine::NextFrame();
  }
  // Reached only when the boot scene outlived the load: the scene never came.
  if (BootLoader* loader = self.Get()) {
    engine::World& world = loader->GetWorld();
    if (world.GetSceneByName(loader->sceneName) == nullptr) {
      world.GetLog().Error("Boot: scene '" + loader->sceneName + "' couldn't be loaded; quitting");
      world.RequestQuit();
    }
  }
}

void BootLoader::Show(float value) {
  if (ProgressBar* b = bar.Get()) b->value = value;
  const int percent = static_cast<int>(std::lround(value * 100.0f));
  // Called every frame, yet logs only changes; starting from -1, the first call always logs.
  if (percent == shownPercent_) return;
  shownPercent_ = percent;
  GetWorld().GetLog().Info("Boot: loading '" + sceneName + "' " + std::to_string(percent) + "%");
}

void MainSceneMarker::Start() {
  engine::World& world = GetWorld();
  const engine::SceneInfo* scene = world.GetScene(GetGameObject().Scene());
  const std::string name = scene ? scene->name : std::string("?");
  char when[32];
  std::snprintf(when, sizeof when, "%.2f", world.Time().unscaledTime);
  world.GetLog().Info("Main scene '" + name + "' started at " + when + " s");
}

void RegisterStandInComponents(engine::ComponentRegistry& registry) {
  registry.Register<ProgressBar>();
  registry.Register<BootLoader>();
  registry.Register<MainSceneMarker>();
}

}  // namespace airport_app
