// The interstitial chest: for now whether its sequence plays, which holds the pacing, and its start.
#pragma once

#include "foundation/log/QorLog.h"
#include "foundation/singletons/SingletonBehaviour.h"

namespace airport {

/// A scene singleton of a level.
class InterstitialChestManager final : public SingletonBehaviour<InterstitialChestManager> {
  ENGINE_COMPONENT(InterstitialChestManager, "InterstitialChestManager")

 public:
  /// True from the start of the sequence until the chest opens; the pacing skips its turns meanwhile.
  bool IsPlaying = false;

  /// Begins the chest's sequence. The chest, its camera and its coins are not built yet: nothing
  /// plays and IsPlaying stays false, so the pacing goes on.
  void StartInterstitialChest();

 protected:
  void OnAwake() override {}

 private:
  QorLog _log{"InterstitialChestManager", DebugLevels::Debug};
};

}  // namespace airport
