/*
 * Loads the main scene behind a progress bar and holds back its activation until a minimum time
 * has passed and the bar is full. Start() begins the load with activation off and hands it to
 * LoadAsyncScene(), which counts the time, starts the fill tween and waits on BarIsFull() before
 * letting the scene in. The bar shows elapsed time and the tween, not the load's real progress.
 * The slider is reached through a handle throughout, so a missing one does not block loading.
 */
#include "foundation/startup/AsyncLoader.h"

#include <utility>

#include "engine/core/ContentCheck.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace airport {
namespace {

// True once the bar is full, or when there is no bar to wait for.
std::function<bool()> BarIsFull(engine::Handle<engine::Slider> slider) {
  return [slider = std::move(slider)] {
    const engine::Slider* s = slider.Get();
    return s == nullptr || s->Value() >= 1.0f;
  };
}

void SetBar(const engine::Handle<engine::Slider>& slider, float value) {
  if (engine::Slider* s = slider.Get()) s->SetValue(value);
}

// Tweens from the slider's current value to 1. Both callbacks go through the handle because the
// slider may be destroyed midway; the getter then reports the end value.
void FillBar(const engine::Handle<engine::Slider>& slider) {
  engine::Slider* s = slider.Get();
  if (s == nullptr) return;
  engine::Handle<engine::Slider> target = slider;
  engine::TweenSystem::Of(s->GetWorld())
      .To<float>(
          *s, [target] { return target ? target->Value() : 1.0f; },
          [target](float v) {
            if (engine::Slider* live = target.Get()) live->SetValue(v);
          },
          1.0f, AsyncLoader::kFillDuration);
}

}  // namespace

void AsyncLoader::CheckContent(engine::ContentCheck& check) const {
  if (!_slider) check.Fail(*this, "the boot loader has its slider", "'_slider' is not set");
}

void AsyncLoader::VisitFields(engine::FieldVisitor& v) {
  Component::VisitFields(v);
  engine::Field(v, "_slider", _slider);
}

void AsyncLoader::Start() {
  if (!_slider) GetWorld().GetLog().Error("AsyncLoader: the boot scene's slider is missing; loading without a bar");
  std::shared_ptr<engine::AsyncOperation> load = GetWorld().LoadSceneAsync(kMainScene);
  load->priority = kHighPriority;
  // Switched off before the routine starts, so the scene cannot replace this one before the bar
  // has filled.
  load->SetAllowSceneActivation(false);
  StartCoroutine(LoadAsyncScene(this, std::move(load)));
}

// Holds the loader by handle and resolves it afresh on each pass, ending quietly if it was
// destroyed during a wait.
engine::Routine AsyncLoader::LoadAsyncScene(engine::Handle<AsyncLoader> self,
                                            std::shared_ptr<engine::AsyncOperation> load) {
  float timer = 0;
  while (!load->IsDone()) {
    AsyncLoader* loader = self.Get();
    if (loader == nullptr) co_return;
    // A copy, so the wait for the bar below does not depend on the loader staying alive.
    const engine::Handle<engine::Slider> slider = loader->_slider;
    timer += loader->GetWorld().Time().deltaTime;
    SetBar(slider, kStartValue);
    if (timer <= kMinimumTime) {
      co_yield engine::NextFrame();
      continue;
    }
    FillBar(slider);
    co_yield engine::WaitUntil(BarIsFull(slider));
    load->SetAllowSceneActivation(true);
    co_yield engine::NextFrame();
  }
}

}  // namespace airport
