// A services test run with the ads object, the simulated ads and consent SDKs and a recording session report.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/sdk/SimulatedSdks.h"
#include "services/ads/QorAd.h"
#include "services/ads/QorAdController.h"
#include "services/ads/QorvaneConsentProvider.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmController.h"
#include "services/reports/QorGmReporting.h"
#include "tests/services/gm/GmTestWorld.h"

namespace airport::test {

inline const char* FormatName(AdFormat f) {
  switch (f) {
    case AdFormat::None: return "None";
    case AdFormat::Banner: return "Banner";
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::RewardedVideo: return "RewardedVideo";
    case AdFormat::Native: return "Native";
  }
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

  explicit AdTrace(std::function<double()> now) : now_(std::move(now)) {
    using C = QorAdController;
    keep(C::AdRequestResult.Add([this](AdFormat f, AdNetworkResult r) {
      Note(std::string("AdRequestResult(") + FormatName(f) + "," + std::string(AdNetworkResultName(r)) + ")");
    }));
    keep(C::AdStarted.Add([this](AdFormat f) { Note(std::string("AdStarted(") + FormatName(f) + ")"); }));
    keep(C::AdFinished.Add([this](AdFormat f, AdUserResult r) {
      Note(std::string("AdFinished(") + FormatName(f) + "," + std::string(AdUserResultName(r)) + ")");
    }));
    keep(C::RewardedVideoFinished.Add([this](const std::string& reason, AdUserResult r, const RewardedVideoParameters& p) {
      std::string text = "RewardedVideoFinished(" + reason + "," + std::string(AdUserResultName(r));
      for (const auto& [k, v] : p) text += "," + k + "=" + v.dump();
      Note(text + ")");
    }));
    keep(C::BannerVisibilityStateChanged.Add([this](bool v) { Note(std::string("BannerVisibility(") + (v ? "true" : "false") + ")"); }));
    keep(C::RewardedVideoWatchableStateChanged.Add(
        [this](bool v) { Note(std::string("RewardedWatchable(") + (v ? "true" : "false") + ")"); }));
    keep(C::RewardedVideoStartRequestReceivedLocally.Add([this] { Note("RewardedVideoStartRequestReceivedLocally"); }));
    keep(C::InterstitialStartAttempted.Add([this] { Note("InterstitialStartAttempted"); }));
    keep(C::RewardedStartAttempted.Add([this] { Note("RewardedStartAttempted"); }));
    keep(C::StartedToWaitForRewardedVideo.Add([this] { Note("StartedToWaitForRewardedVideo"); }));
    keep(C::StoppedToWaitForRewardedVideo.Add([this] { Note("StoppedToWaitForRewardedVideo"); }));
    keep(C::InterstitialCantBeWatched.Add([this] { Note("InterstitialCantBeWatched"); }));
    keep(C::DisableForcedAdTimerFinished.Add([this] { Note("DisableForcedAdTimerFinished"); }));
  }

  [[nodiscard]] const std::vector<Entry>& Entries() const { return entries_; }
  /// The texts from entry `from` on, leaving out those that start with a text of `skip`.
  [[nodiscard]] std::vector<std::string> Texts(std::size_t from = 0, const std::vector<std::string>& skip = {}) const {
    std::vector<std::string> out;
    for (std::size_t i = from; i < entries_.size(); ++i) {
      bool skipped = false;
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
  std::vector<engine::ScopedConnection> connections_;
};

inline constexpr const char* kAndroidKey = "ads-app-key-android-7c1f";
inline constexpr const char* kIosKey = "ads-app-key-ios-93ab";
inline constexpr const char* kBundle = "com.qorvane.airport";

/// The scene data the game's ads object carries: keys for the game's bundle on both platforms.
inline void ConfigureKeys(QorAd& ad) {
  PlatformSettings settings;
  settings.Android.Set(AdEnvironment::Production, AdUnit{kAndroidKey});
  settings.Android.Set(AdEnvironment::Test, AdUnit{"ads-app-key-android-test"});
  settings.IOS.Set(AdEnvironment::Production, AdUnit{kIosKey});
  ad._adUnitKeys.Set(kBundle, settings);
}

/// One run of the game on one install with the ads object (QorAd, then QorAdController, on one
/// object). Every static of the services SDK starts fresh.
class AdRun {
 public:
  explicit AdRun(const InstallFolder& install, RunDef def = {}, engine::SimulatedSdksDef sdks = {})
      : gm_(install, std::move(def)) {
    QorAd::ResetStatics();
    QorAdController::ResetStatics();
    sdks_ = &gm_.world().AddSystem<engine::SimulatedSdks>(std::move(sdks));
    trace_ = std::make_unique<AdTrace>([this] { return Now(); });
  }
  ~AdRun() {
    trace_.reset();
    QorAd::ResetStatics();
    QorAdController::ResetStatics();
  }
  AdRun(const AdRun&) = delete;
  AdRun& operator=(const AdRun&) = delete;

  GmRun& gm() { return gm_; }
  engine::World& world() { return gm_.world(); }
  engine::SimulatedSdks& sdks() { return *sdks_; }
  engine::SimulatedAdsMediation& ads() { return sdks_->Ads(); }
  engine::SimulatedConsent& consent() { return sdks_->Consent(); }
  /// The game-management client's session reporter; null until a game-management controller
  /// made the client.
  QorGmSessionReporting* session() {
    QorGmReporting* reporting = QorGm::Reporting();
    return reporting != nullptr ? &reporting->SessionReporting() : nullptr;
  }
  AdTrace& trace() { return *trace_; }
  [[nodiscard]] double Now() { return gm_.Now(); }

  /// A consent saved by an earlier run that the consent SDK still holds: the ads start at once.
  void GiveSavedConsent(ConsentStatus saved = ConsentStatus::Consented,
                        engine::ConsentInformationStatus sdk = engine::ConsentInformationStatus::Obtained) {
    (void)gm_.prefs().SetInt(QorvaneConsentProvider::ConsentStatusPrefsKey, static_cast<std::int32_t>(saved));
    consent().SetStatus(sdk);
  }

  /// The game-management controller of the boot scene (offline unless the run has a server); its
  /// creation makes the client and its reporting. `legacyMarketing`: the scene's session-report mode.
  QorGmController& AddGm(bool legacyMarketing = false) {
    engine::GameObject& go = world().CreateGameObject("GameManagement");
    go.SetActive(false);
    auto& gm = go.AddComponent<QorGmController>();
    gm._gameSettings.LegacyMarketingEnabled = legacyMarketing;
    go.SetActive(true);
    return gm;
  }

  /// Makes the ads object; `configure` sets QorAd's scene data before the controller is added.
  /// Both start in the next frame.
  QorAdController& AddAds(const std::function<void(QorAd&)>& configure = ConfigureKeys) {
    engine::GameObject& go = world().CreateGameObject("Ads");
    ad_ = &go.AddComponent<QorAd>();
    if (configure) configure(*ad_);
    controller_ = &go.AddComponent<QorAdController>();
    return *controller_;
  }
  QorAd& ad() { return *ad_; }
  QorAdController& controller() { return *controller_; }

  void Step() { gm_.Step(); }
  void RunFor(double seconds) { gm_.RunFor(seconds); }
  bool RunUntil(const std::function<bool()>& pred, double seconds) { return gm_.RunUntil(pred, seconds); }
  /// Long waits with nothing in flight on the network: coarser frames.
  void RunLong(double seconds, double fps = 10) { gm_.sim().RunFor(seconds, fps); }

  /// Names of the ads SDK's calls ("init", "loadBanner", ...) from call `from` on.
  std::vector<std::string> AdCalls(std::size_t from = 0) {
    std::vector<std::string> out;
    const std::vector<engine::SdkCall> calls = sdks_->Calls().Calls("ads");
    for (std::size_t i = from; i < calls.size(); ++i) out.push_back(calls[i].name);
    return out;
  }
  int AdCallCount(const std::string& name) { return sdks_->Calls().Count("ads", name); }

  /// True when no captured log line holds `text`.
  bool NoLineHolds(const std::string& text) {
    for (const engine::LogEntry& e : gm_.sim().Logs())
      if (e.text.find(text) != std::string::npos) return false;
    return true;
  }
  bool Logged(const std::string& text) { return !NoLineHolds(text); }
  /// The first captured log line holding `text`; empty when none.
  std::string LineWith(const std::string& text) {
    for (const engine::LogEntry& e : gm_.sim().Logs())
      if (e.text.find(text) != std::string::npos) return e.text;
    return {};
  }

 private:
  GmRun gm_;
  engine::SimulatedSdks* sdks_ = nullptr;
  std::unique_ptr<AdTrace> trace_;
  QorAd* ad_ = nullptr;
  QorAdController* controller_ = nullptr;
};

}  // namespace airport::test
