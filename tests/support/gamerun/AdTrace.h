// What the ad controller's static events said during a run, in order, with the time of each.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "services/ads/QorAdController.h"

namespace airport::test {

// Turns the ad controller's static events into one ordered list of texts that a test can search.
// Constructing an AdTrace subscribes a handler to each event it follows; a handler formats its
// arguments, and Note stamps the text with the supplied clock and appends it. As all handlers
// share that list, the order between different events is kept. Size can be taken as a mark before
// a step and passed as `from` to Texts or TimeOf, to look only at what came after.
inline const char* FormatName(AdFormat f) {
  switch (f) {
    case AdFormat::None: return "None";
    case AdFormat::Banner: return "Banner";
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::RewardedVideo: return "RewardedVideo";
    case AdFormat::Native: return "Native";
  }
  // Reached only by a value outside the enumerators; with no default label, a compiler can still
  // warn about a format left out of the switch.
  return "?";
}

inline std::string Number(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

/// What the static events of the ad controller said, in order, with the real time of each.
class AdTrace {
 public:
  struct Entry {
    std::string text;
    double time;
  };

  // `now` must hold a callable, since an empty one throws at the first event. The handlers capture
  // this object's address, so it must stay where it was built while they are connected.
  explicit AdTrace(std::function<double()> now) : now_(std::move(now)) {
    using C = QorAdController;
    // Arguments follow the name in parentheses, separated by commas without spaces; a test that
    // looks for the whole text must spell it the same way.
    keep(C::AdRequestResult.Add(engine::World::CurrentOwner(), [this](AdFormat f, AdNetworkResult r) {
      Note(std::string("AdRequestResult(") + FormatName(f) + "," + std::string(AdNetworkResultName(r)) + ")");
    }));
    keep(C::AdStarted.Add(engine::World::CurrentOwner(),
                          [this](AdFormat f) { Note(std::string("AdStarted(") + FormatName(f) + ")"); }));
    keep(C::AdFinished.Add(engine::World::CurrentOwner(), [this](AdFormat f, AdUserResult r) {
      Note(std::string("AdFinished(") + FormatName(f) + "," + std::string(AdUserResultName(r)) + ")");
    }));
    // The parameters follow in the order `p` yields them, each as ",key=value" with the value as
    // dump() writes it. The closing parenthesis comes after the loop, so it is there without
    // parameters too.
    keep(C::RewardedVideoFinished.Add(engine::World::CurrentOwner(), [this](const std::string& reason, AdUserResult r,
                                                                            const RewardedVideoParameters& p) {
      std::string text = "RewardedVideoFinished(" + reason + "," + std::string(AdUserResultName(r));
      for (const auto& [k, v] : p) text += "," + k + "=" + v.dump();
      Note(text + ")");
    }));
    keep(C::BannerVisibilityStateChanged.Add(engine::World::CurrentOwner(), [this](bool v) {
      Note(std::string("BannerVisibility(") + (v ? "true" : "false") + ")");
    }));
    keep(C::RewardedVideoWatchableStateChanged.Add(engine::World::CurrentOwner(), [this](bool v) {
      Note(std::string("RewardedWatchable(") + (v ? "true" : "false") + ")");
    }));
    // Events without arguments are noted by their bare name, with no parentheses.
    keep(C::RewardedVideoStartRequestReceivedLocally.Add(engine::World::CurrentOwner(),
                                                         [this] { Note("RewardedVideoStartRequestReceivedLocally"); }));
    keep(C::InterstitialStartAttempted.Add(engine::World::CurrentOwner(),
                                           [this] { Note("InterstitialStartAttempted"); }));
    keep(C::RewardedStartAttempted.Add(engine::World::CurrentOwner(), [this] { Note("RewardedStartAttempted"); }));
    keep(C::StartedToWaitForRewardedVideo.Add(engine::World::CurrentOwner(),
                                              [this] { Note("StartedToWaitForRewardedVideo"); }));
    keep(C::StoppedToWaitForRewardedVideo.Add(engine::World::CurrentOwner(),
                                              [this] { Note("StoppedToWaitForRewardedVideo"); }));
    keep(
        C::InterstitialCantBeWatched.Add(engine::World::CurrentOwner(), [this] { Note("InterstitialCantBeWatched"); }));
    keep(C::DisableForcedAdTimerFinished.Add(engine::World::CurrentOwner(),
                                             [this] { Note("DisableForcedAdTimerFinished"); }));
  }

  // The reference follows the live list: a later event can reallocate it and invalidate references
  // to single entries.
  [[nodiscard]] const std::vector<Entry>& Entries() const { return entries_; }
  /// The texts from entry `from` on, leaving out those that start with a text of `skip`.
  [[nodiscard]] std::vector<std::string> Texts(std::size_t from = 0, const std::vector<std::string>& skip = {}) const {
    std::vector<std::string> out;
    for (std::size_t i = from; i < entries_.size(); ++i) {
      bool skipped = false;
      // rfind from position 0 can match only at the start: skipping "Banner" drops
      // "BannerVisibility(true)" but keeps "AdStarted(Banner)".
      for (const std::string& s : skip) skipped = skipped || entries_[i].text.rfind(s, 0) == 0;
      if (!skipped) out.push_back(entries_[i].text);
    }
    return out;
  }
  /// The time of the first entry from `from` on whose text is `text`; -1 when none.
  [[nodiscard]] double TimeOf(const std::string& text, std::size_t from = 0) const {
    for (std::size_t i = from; i < entries_.size(); ++i)
      if (entries_[i].text == text) return entries_[i].time;
    return -1;
  }
  // Compares whole texts over the entire trace: after two "AdStarted(Banner)" entries, that text
  // counts 2 and "AdStarted" counts 0.
  [[nodiscard]] int Count(const std::string& text) const {
    int n = 0;
    for (const Entry& e : entries_) n += e.text == text ? 1 : 0;
    return n;
  }
  [[nodiscard]] std::size_t Size() const { return entries_.size(); }

 private:
  void keep(engine::Connection c) { connections_.emplace_back(std::move(c)); }
  void Note(std::string text) { entries_.push_back({std::move(text), now_()}); }

  std::function<double()> now_;
  std::vector<Entry> entries_;
  // Declared last so that it is destroyed first, while the list and the clock used by the handlers
  // still exist.
  std::vector<engine::ScopedConnection> connections_;
};

}  // namespace airport::test
