// Call log and scheduler shared by the simulators.
#include "engine/sdk/SdkCallLog.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/sdk/SdkScheduler.h"

namespace engine {

// Keeps the simulators' shared call history and runs their delayed callbacks. A call is stamped
// with the frame last set on the log, and is dropped while recording is off. The scheduler stores
// work with a due time or a due frame and runs it only from Advance, which also sets the clock
// that later delays count from.
void SdkCallLog::Record(std::string_view sdk, std::string_view name, std::vector<std::string> args) {
  if (recording_) calls_.push_back(SdkCall{std::string(sdk), std::string(name), std::move(args), frame_});
}

std::vector<SdkCall> SdkCallLog::Calls(std::string_view sdk) const {
  std::vector<SdkCall> out;
  for (const SdkCall& c : calls_) {
    if (c.sdk == sdk) out.push_back(c);
  }
  return out;
}

std::vector<std::string> SdkCallLog::Lines(std::string_view sdk) const {
  std::vector<std::string> out;
  for (const SdkCall& c : calls_) {
    if (c.sdk != sdk) continue;
    // Arguments true and 12 give name(true, 12), and a call without arguments gives name().
    std::string line = c.name + "(";
    for (std::size_t i = 0; i < c.args.size(); ++i) line += (i == 0 ? "" : ", ") + c.args[i];
    out.push_back(line + ")");
  }
  return out;
}

int SdkCallLog::Count(std::string_view sdk, std::string_view name) const {
  return static_cast<int>(
      std::count_if(calls_.begin(), calls_.end(), [&](const SdkCall& c) { return c.sdk == sdk && c.name == name; }));
}

std::string SdkArg(bool v) { return v ? "true" : "false"; }
std::string SdkArg(std::int64_t v) { return std::to_string(v); }
std::string SdkArg(double v) {
  char buf[32];
  // Writes the shortest text that reads back as the same double, whatever the locale: 0.1 gives
  // 0.1. No terminator is added, so the end comes from r.ptr.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

void SdkScheduler::After(double seconds, std::function<void()> fn) {
  // Counts from the last Advance: at 10 seconds a delay of 0.5 is due at 10.5. Negative delays
  // count as 0.
  items_.push_back(Item{now_ + std::max(0.0, seconds), 0, false, nextSeq_++, std::move(fn)});
}

void SdkScheduler::AfterFrames(int frames, std::function<void()> fn) {
  // At least one frame ahead: in frame 5, a request for 0 frames is due in frame 6.
  items_.push_back(Item{0, frame_ + static_cast<std::uint64_t>(std::max(1, frames)), true, nextSeq_++, std::move(fn)});
}

void SdkScheduler::Advance(double now, std::uint64_t frame) {
  now_ = now;
  frame_ = frame;
  const std::uint64_t seqLimit = nextSeq_;  // callbacks scheduled while running wait for the next phase
  // Lets an item run when rounding puts its due time a hair past now.
  const double eps = 1e-9;
  while (true) {
    auto best = items_.end();
    for (auto it = items_.begin(); it != items_.end(); ++it) {
      if (it->seq >= seqLimit) continue;
      bool due = it->byFrame ? it->dueFrame <= frame : it->due <= now + eps;
      if (!due) continue;
      // Frame items sort ahead of due times of zero or more, and ties go to the lower sequence
      // number. At time 1, a frame item runs first, then one due at 0.5, then one due at 1.
      double key = it->byFrame ? -1.0 : it->due;
      double bestKey = best == items_.end() ? 0 : (best->byFrame ? -1.0 : best->due);
      if (best == items_.end() || key < bestKey || (key == bestKey && it->seq < best->seq)) best = it;
    }
    if (best == items_.end()) return;
    // Taken out before it runs, because the callback may schedule more work and change items_
    // under the iterator. The search then starts afresh.
    std::function<void()> fn = std::move(best->fn);
    items_.erase(best);
    try {
      fn();
    } catch (const std::exception& e) {
      // A standard exception ends just its own callback; the remaining due items still run.
      Debug::LogException(std::string("SDK callback: ") + e.what());
    }
  }
}

}  // namespace engine
