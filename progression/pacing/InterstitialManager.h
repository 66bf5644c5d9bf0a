// Interstitial pacing: for now the pause that screens without offers set and clear, and the
// interstitial asked for right after a player action.
#pragma once

#include "engine/tween/Tween.h"
#include "foundation/singletons/SingletonBehaviour.h"

namespace airport {

/// A scene singleton. While paused, the pacing check skips its turns.
class InterstitialManager final : public SingletonBehaviour<InterstitialManager> {
  ENGINE_COMPONENT(InterstitialManager, "InterstitialManager")

 public:
  /// Kills a pending resume and pauses.
  void Pause();
  /// Kills a pending resume; clears the pause at once for a delay below 0.05 s, else after
  /// `delay` seconds of real time.
  void Resume(float delay);
  [[nodiscard]] bool IsPaused() const { return _isPaused; }
  /// After a player action (a purchase, some buttons): with the land switch on (read when the
  /// manager started), the ads out of their interstitial cooldown and the device reporting some
  /// reachability, StartInterstitial.
  void CheckInterstitialAds();
  /// Unless the remote no-interstitial switch is on, asks the ads layer for an interstitial (which
  /// starts one when loaded and the cooldown allows; its answer is not looked at).
  void StartInterstitial();
  [[nodiscard]] bool InterstitialLandSystem() const { return _interstitialLandSystem; }

  void Start() override;

 protected:
  void OnAwake() override {}

 private:
  void KillPendingResume();

  engine::Tween _cooldownTween;
  bool _isPaused = false;
  bool _interstitialLandSystem = false;
};

}  // namespace airport
