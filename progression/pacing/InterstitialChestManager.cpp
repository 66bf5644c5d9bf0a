#include "progression/pacing/InterstitialChestManager.h"

namespace airport {

void InterstitialChestManager::StartInterstitialChest() { _log.Debug("The chest has no sequence to play yet."); }

}  // namespace airport
