// Delayed SDK callbacks: due after seconds of real time or after frames, delivered in the input phase.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

/// Callbacks are never run inside the call that schedules them: a delay of 0 runs in the next
/// input phase. Due callbacks run in due order, ties in scheduling order. An exception from one is
/// logged and the rest still run.
class SdkScheduler {
 public:
  /// After `seconds` of real (unscaled) time: SDKs keep running while the game's time scale is 0.
  void After(double seconds, std::function<void()> fn);
  void AfterFrames(int frames, std::function<void()> fn);
  /// Runs what is due at real time `now` and frame `frame` (called by the world's input phase).
  void Advance(double now, std::uint64_t frame);
  void Clear() { items_.clear(); }
  [[nodiscard]] std::size_t Pending() const { return items_.size(); }
  [[nodiscard]] double Now() const { return now_; }

 private:
  struct Item {
    double due = 0;
    std::uint64_t dueFrame = 0;
    bool byFrame = false;
    std::uint64_t seq = 0;
    std::function<void()> fn;
  };
  std::vector<Item> items_;
  double now_ = 0;
  std::uint64_t frame_ = 0;
  std::uint64_t nextSeq_ = 0;
};

}  // namespace engine
