/*
 * Drives a progress gauge: a routine raises an image's fill in tweened steps, while a canvas or a
 * plain object is switched on and off to show it. Bind supplies the targets, and MakeKey has to
 * run before Start, because a gauge with an empty key starts nothing and reports itself as not
 * running. FillSteps only builds the filling routine, which the caller's own routine then yields.
 */
#include "characters/buyzones/ZoneGauge.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTweens.h"
#include "foundation/routines/CoroutineController.h"

namespace airport {

namespace {

// Holds the image by handle and looks it up again at each step, so an image that goes away
// mid-fill is skipped while the step timing carries on unchanged. The world is held by reference
// and has to outlive the routine.
engine::Routine FillImage(engine::World& world, engine::Handle<engine::Image> fill) {
  float amount = ZoneGauge::FillStep;
  while (true) {
    if (engine::Image* image = fill.Get()) {
      // The tween lasts exactly as long as the wait, so the former step's tween may still be due
      // for its last update. Killing it keeps two tweens from writing the fill at once.
      engine::TweenSystem::Of(world).Kill(*image);
      engine::TweenFloat(
          *image, [fill] { return fill.Get() != nullptr ? fill.Get()->FillAmount() : 0.0f; },
          [fill](float f) {
            if (engine::Image* i = fill.Get()) i->SetFillAmount(f);
          },
          amount, static_cast<float>(ZoneGauge::StepSeconds));
    }
    co_yield engine::WaitForSeconds(ZoneGauge::StepSeconds);
    // Tested after the wait, so the tween to the last amount gets its full time before the routine
    // ends.
    if (amount >= 1.0f) break;
    amount += ZoneGauge::FillStep;
  }
}

}  // namespace

void ZoneGauge::Bind(engine::Handle<engine::Image> fill, engine::Handle<engine::Canvas> canvas) {
  _fill = std::move(fill);
  _canvas = std::move(canvas);
  // Clears the other kind of target, so after a rebind Show and IsShown can't act on the old one.
  _canvasObject = {};
}

void ZoneGauge::Bind(engine::Handle<engine::Image> fill, engine::Handle<engine::GameObject> canvasObject) {
  _fill = std::move(fill);
  _canvas = {};
  _canvasObject = std::move(canvasObject);
}

void ZoneGauge::MakeKey(engine::World& world, const std::string& prefix) { _key = prefix + world.NewGuid(); }

bool ZoneGauge::IsRunning() const { return !_key.empty() && CoroutineController::IsCoroutineRunning(_key); }

void ZoneGauge::Start(engine::Routine routine) {
  if (!_key.empty()) CoroutineController::StartCoroutine(std::move(routine), _key);
}

void ZoneGauge::Stop() {
  if (IsRunning()) CoroutineController::StopCoroutine(_key);
}

// A live canvas decides alone; the object's flag is read only when there is none. With neither,
// the gauge counts as hidden.
bool ZoneGauge::IsShown() const {
  if (const engine::Canvas* canvas = _canvas.Get()) return canvas->IsEnabled();
  const engine::GameObject* go = _canvasObject.Get();
  return go != nullptr && go->ActiveSelf();
}

void ZoneGauge::Show(bool shown) {
  if (engine::Canvas* canvas = _canvas.Get()) canvas->SetEnabled(shown);
  if (engine::GameObject* go = _canvasObject.Get()) go->SetActive(shown);
}

float ZoneGauge::Fill() const {
  const engine::Image* fill = _fill.Get();
  return fill != nullptr ? fill->FillAmount() : _unboundFill;
}

void ZoneGauge::SetFill(engine::World& world, float fill) {
  if (engine::Image* image = _fill.Get()) {
    // A running step tween would overwrite the new value at its next update.
    engine::TweenSystem::Of(world).Kill(*image);
    image->SetFillAmount(fill);
  }
}

engine::Routine ZoneGauge::FillSteps(engine::World& world) const { return FillImage(world, _fill); }

}  // namespace airport
