// Frame-rate sampler: a number of instantaneous frame rates at a fixed real-time rate, outliers dropped, mean reported.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "foundation/log/QorLog.h"

namespace airport {

/// Owned by the live quality tuner. One sampling runs at a time: every sampling is a scheduler
/// routine under the same generated key, so a TakeSample while one runs empties the samples taken
/// so far and is itself refused (its callback never runs); the running one goes on to its own
/// count and calls its own callback. Main thread only.
class QorGmFpsSampler {
 public:
  using Callback = std::function<void(float averageFps)>;

  QorGmFpsSampler();

  /// Empties the samples and starts sampling `sampleCount` frame rates, one every 1 / `sampleRate`
  /// seconds of real time (the first after the first wait). Returns at once; `callback` gets the
  /// mean of the samples within one standard deviation of their mean. A sampling of no samples
  /// reports 0 (nothing measured) one frame later. A rate below 1 samples once a second.
  void TakeSample(int sampleCount, int sampleRate, Callback callback);

  /// The sampling routine over `snapshots` (shared with the sampler, which may empty it).
  [[nodiscard]] static engine::Routine FpsSampler(std::shared_ptr<std::vector<float>> snapshots, int targetSampleCount,
                                                  int sampleRate, Callback callback);

  /// The elements whose selected value lies within `k` population standard deviations of the mean
  /// (inclusive), in their order. At least one element of a non-empty sequence is always kept.
  template <class T, class Selector>
  [[nodiscard]] static std::vector<T> SkipOutliers(const std::vector<T>& sequence, double k, Selector selector);
  /// Population standard deviation of the selected values; 0 for an empty sequence.
  template <class T, class Selector>
  [[nodiscard]] static double StandardDeviation(const std::vector<T>& sequence, Selector selector);

  /// The mean of what SkipOutliers keeps with k = 1, in single precision; 0 for no samples.
  [[nodiscard]] static float FilteredMean(const std::vector<float>& samples);

  /// The samples of the sampling in progress (frames per second).
  [[nodiscard]] const std::vector<float>& Snapshots() const { return *_snapshots; }
  [[nodiscard]] const QorLog& Log() const { return Log_; }

 private:
  /// The frame rate of the current frame: 1 / its real duration (0 for a frame of no time).
  [[nodiscard]] static float CurrentFps();

  std::shared_ptr<std::vector<float>> _snapshots;
  QorLog Log_{"QorGmFpsSampler", DebugLevels::Info};
};

template <class T, class Selector>
double QorGmFpsSampler::StandardDeviation(const std::vector<T>& sequence, Selector selector) {
  if (sequence.empty()) return 0;
  double sum = 0;
  for (const T& e : sequence) sum += static_cast<double>(selector(e));
  const double mean = sum / static_cast<double>(sequence.size());
  double squares = 0;
  for (const T& e : sequence) {
    const double d = static_cast<double>(selector(e)) - mean;
    squares += d * d;
  }
  return std::sqrt(squares / static_cast<double>(sequence.size()));
}

template <class T, class Selector>
std::vector<T> QorGmFpsSampler::SkipOutliers(const std::vector<T>& sequence, double k, Selector selector) {
  std::vector<T> kept;
  if (sequence.empty()) return kept;
  double sum = 0;
  for (const T& e : sequence) sum += static_cast<double>(selector(e));
  const double mean = sum / static_cast<double>(sequence.size());
  const double limit = StandardDeviation(sequence, selector) * k;
  kept.reserve(sequence.size());
  for (const T& e : sequence) {
    if (std::fabs(static_cast<double>(selector(e)) - mean) <= limit) kept.push_back(e);
  }
  return kept;
}

}  // namespace airport
