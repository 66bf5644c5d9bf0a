// Interstitial pacing: when the game interrupts play for an interstitial or an ad-backed offer,
// the pause that screens without offers set and clear, and the game held still while an ad plays.
#pragma once

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "foundation/connectivity/AdFormat.h"
#include "foundation/log/QorLog.h"
#include "foundation/singletons/SingletonBehaviour.h"
#include "services/ads/AdResults.h"

namespace airport {

/// A scene singleton of the main scene. Once the game-management client is initialised it checks,
/// every "interstitialCheckInterval" seconds of game time (read once, when the check begins), that
/// no popup waits or shows the double-it offer, the interstitial cooldown is over, pacing is not
/// paused, a connection exists, no interstitial start is pending, the chest is idle and no VIP
/// drive runs; then it registers the double-it popup, else the day popup (each once until that
/// popup's InterstitialPopUpClosed), else, with the land switch off and forced ads active, drops
/// the chest or asks for a plain interstitial (which the no-interstitial switch blocks).
///
/// While an interstitial or a rewarded video plays, the player stands still and the game is held
/// still (time scale 0, TimeScaleArbiter reason "fullScreenAd"); when the ad finishes the player's
/// speed comes back and the reason is released, so the game runs again unless another reason still
/// holds it. Main thread only.
class InterstitialManager final : public SingletonBehaviour<InterstitialManager> {
  ENGINE_COMPONENT(InterstitialManager, "InterstitialManager")

 public:
  /// Kills a pending resume and pauses.
  void Pause();
  /// Kills a pending resume; clears the pause at once for a delay below 0.05 s, else after
  /// `delay` seconds of real time (also at time scale 0), unless a later Pause or Resume comes first.
  void Resume(float delay);
  [[nodiscard]] bool IsPaused() const { return _isPaused; }
  /// After a player action (a purchase, some buttons): with the land switch on (read when the
  /// manager started), the ads out of their interstitial cooldown and the device reporting some
  /// reachability, StartInterstitial.
  void CheckInterstitialAds();
  /// Unless the remote no-interstitial switch is on, asks the ads layer for an interstitial (which
  /// starts one when loaded and the cooldown allows; its answer is not looked at).
  void StartInterstitial();
  /// The chest switch as it is now.
  [[nodiscard]] static bool IsInterstitialChestSystemEnabled();

  [[nodiscard]] bool InterstitialLandSystem() const { return _interstitialLandSystem; }
  /// An offer popup was registered and has not raised its closed notice yet.
  [[nodiscard]] bool IsPopupOpen() const { return _isPopupOpen; }
  /// An interstitial start was attempted and no ad has finished since.
  [[nodiscard]] bool IsTryingToStartAd() const { return _tryingToStartAd; }
  /// The periodic check has begun (it never stops while the manager's object is active).
  [[nodiscard]] bool IsCheckRunning() const { return _checkStarted; }

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 protected:
  /// Subscribes, for the manager's life, to the offer popups' closed notices and the ads layer's
  /// start attempt and finish.
  void OnAwake() override;

 private:
  static engine::Routine CheckRoutine(engine::Handle<InterstitialManager> self, double interval);
  void StartCheck();
  /// One turn of the periodic check.
  void CheckTurn();
  [[nodiscard]] bool MayOffer() const;
  void OnOfferPopupClosed() { _isPopupOpen = false; }
  void OnInterstitialStartAttempted() { _tryingToStartAd = true; }
  void OnAnyAdFinished(AdFormat format, AdUserResult result);
  void OnAdStarted(AdFormat format);
  void OnAdFinished(AdFormat format, AdUserResult result);
  void KillPendingResume();

  engine::Tween _cooldownTween;
  bool _isPaused = false;
  bool _tryingToStartAd = false;
  bool _isPopupOpen = false;
  bool _interstitialLandSystem = false;
  bool _checkStarted = false;
  QorLog _log{"InterstitialManager", DebugLevels::Debug};
};

}  // namespace airport
