// The interstitial chest: a chest drops next to the player, the chest camera zooms onto it, an
// interstitial plays, and when it ends the chest opens and pays a tenth of the reference price.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "foundation/connectivity/AdFormat.h"
#include "foundation/log/QorLog.h"
#include "foundation/singletons/SingletonBehaviour.h"
#include "progression/pacing/InterstitialChest.h"
#include "services/ads/AdResults.h"

namespace airport {

class InterstitialChestMovingCoinsController;

/// A scene singleton of a level. StartInterstitialChest: the chest shows and falls beside the
/// player, whose trigger collider is parked away; on landing the chest camera takes over and the
/// player's control goes off; when its zoom completes the ads layer is asked for an interstitial
/// directly (the no-interstitial switch does not apply). The end of an interstitial, whatever its
/// result, completes the chest; other formats' ends are ignored. An interstitial that does not
/// start ("OnCooldown", "AdFailed") completes it at once, as an aborted one would. Completing opens
/// the lid, gives the camera, the trigger and the control back and clears IsPlaying; the opened
/// chest pays, shows its banner and hides 2.5 s of real time later.
class InterstitialChestManager final : public SingletonBehaviour<InterstitialChestManager> {
  ENGINE_COMPONENT(InterstitialChestManager, "InterstitialChestManager")

 public:
  /// Real seconds the opened chest stays before it hides.
  static constexpr float kShownAfterOpening = 2.5f;

  InterstitialChestManager() = default;
  InterstitialChestManager(const InterstitialChestManager& other);

  /// True from the start of the sequence until the chest opens; the pacing skips its turns meanwhile.
  bool IsPlaying = false;

  /// Begins the chest's sequence (nothing while one plays).
  void StartInterstitialChest();

  [[nodiscard]] InterstitialChest* Chest() const { return _interstitialChest.Get(); }
  /// Waiting for the interstitial's end.
  [[nodiscard]] bool IsWaitingForAd() const { return _listening; }

  void Start() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<InterstitialChest> _interstitialChest;
  engine::Handle<engine::GameObject> _interstitialChestVCamFollowTarget;

 protected:
  void OnAwake() override;

 private:
  void OnChestLanded();
  void OnZoomComplete();
  void OnAdFinished(AdFormat format, AdUserResult result);
  void StopListening();
  void Complete();
  void OnChestOpened();

  engine::Handle<InterstitialChestMovingCoinsController> _movingCoins;
  bool _listening = false;
  bool _cameraPrepared = false;
  QorLog _log{"InterstitialChestManager", DebugLevels::Debug};
};

}  // namespace airport
