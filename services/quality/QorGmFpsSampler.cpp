// Frame-rate sampler: the sampling routine and the filtered mean.
#include "services/quality/QorGmFpsSampler.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "foundation/routines/CoroutineController.h"

namespace airport {

// Samples the frame rate over real time and reports a mean without outliers. TakeSample starts the
// FpsSampler routine, which fills the snapshots and passes FilteredMean's result to the callback.
// The vector is shared, so the routine does not depend on the sampler staying alive.
QorGmFpsSampler::QorGmFpsSampler() : _snapshots(std::make_shared<std::vector<float>>()) {}

void QorGmFpsSampler::TakeSample(int sampleCount, int sampleRate, Callback callback) {
  // Cleared in place, so a running routine counts from zero again: with 7 of 10 taken, it needs 10
  // more.
  _snapshots->clear();
  CoroutineController::StartCoroutine(
      FpsSampler(_snapshots, sampleCount, sampleRate, std::move(callback)).WithKind("QorGmFpsSampler.FpsSampler"));
}

float QorGmFpsSampler::CurrentFps() {
  engine::World* world = engine::World::Current();
  if (world == nullptr) return 0;
  if (const auto* render = world->GetSystem<engine::RenderSystem>()) return render->FramesPerSecond();
  const float frame = world->Time().unscaledDeltaTime;
  return frame > 0 ? 1.0f / frame : 0.0f;
}

// Example: 60, 60, 60, 60, 10 has mean 50 and deviation 20, so 10 is dropped and the result is 60.
float QorGmFpsSampler::FilteredMean(const std::vector<float>& samples) {
  const std::vector<float> kept = SkipOutliers(samples, 1.0, [](float v) { return v; });
  if (kept.empty()) return 0;
  double sum = 0;
  for (float v : kept) sum += static_cast<double>(v);
  return static_cast<float>(sum / static_cast<double>(kept.size()));
}

engine::Routine QorGmFpsSampler::FpsSampler(std::shared_ptr<std::vector<float>> snapshots, int targetSampleCount,
                                            int sampleRate, Callback callback) {
  const double interval = 1.0 / static_cast<double>(sampleRate < 1 ? 1 : sampleRate);
  // A negative target counts as 0; cast directly, it would become a huge count.
  while (snapshots->size() < static_cast<std::size_t>(targetSampleCount < 0 ? 0 : targetSampleCount)) {
    co_yield engine::WaitForSecondsRealtime(interval);
    snapshots->push_back(CurrentFps());
  }
  const float average = FilteredMean(*snapshots);
  if (callback) callback(average);
}

}  // namespace airport
