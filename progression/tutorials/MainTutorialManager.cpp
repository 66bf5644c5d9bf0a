#include "airport/buildings/BuildingControllerBase.h"
#include "airport/generation/PassengerGenerator.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "characters/tickets/CollectibleManager.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"
#include "progression/tutorials/TutorialManagers.h"

namespace airport {

namespace {

void StartPassengers() {
  if (PassengerGenerator* generator = PassengerGenerator::Instance()) generator->StartGeneration();
}

}  // namespace

void MainTutorialManager::OnEnable() {
  _buildingActivated =
      BuildingControllerBase::BuildingActivated.Add(*this, [](BuildingType, bool) { StartPassengers(); });
}

void MainTutorialManager::OnDisable() { _buildingActivated = engine::ScopedConnection(); }

void MainTutorialManager::Start() {
  engine::Handle<engine::GameObject> pileObject = _tutorialBulk;
  engine::TweenSystem::Of(GetWorld()).DelayedCall(kFillDelay, [pileObject] {
    engine::GameObject* go = pileObject.Get();
    auto* pile = go != nullptr ? go->GetComponent<CollectibleBulkBehaviour>() : nullptr;
    CollectibleManager* collect = CollectibleManager::Instance();
    if (pile == nullptr || collect == nullptr || !PlayerStats::HasStat("IsTutorialTicketsCollected")) return;
    // Once collected the tutorial pile pays nothing more; a pile restored with its pieces is full already.
    if (PlayerData::Instance().IsTutorialTicketsCollected() || pile->CurrentCollectibleCount() > 0) return;
    for (int i = 0; i < kTutorialPieces; ++i) collect->SpawnCollectible(pile);
  });
}

}  // namespace airport
