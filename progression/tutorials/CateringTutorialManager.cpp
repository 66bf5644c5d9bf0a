#include "airport/indicators/HorizontalIndicatorBehaviour.h"
#include "airport/indicators/VerticalIndicatorBehaviour.h"
#include "characters/player/PlayerController.h"
#include "playerdata/PlayerData.h"
#include "progression/tutorials/TutorialManagers.h"

namespace airport {

void CateringTutorialManager::StartTruckTutorial(engine::Transform& truckBulkTransform) {
  engine::GameObject& go = GetGameObject();
  if (auto* vertical = go.GetComponentInChildren<VerticalIndicatorBehaviour>(true)) {
    vertical->GetGameObject().SetActive(true);
    vertical->Initialize();
    vertical->SetObjective(&truckBulkTransform, engine::Vector3{0, kArrowOffset, 0}, true);
  }
  if (auto* ground = go.GetComponentInChildren<HorizontalIndicatorBehaviour>(true)) {
    ground->GetGameObject().SetActive(true);
    const PlayerController* player = PlayerController::Find();
    ground->Initialize(player != nullptr ? &player->GetTransform() : nullptr);
    ground->SetObjective(&truckBulkTransform, true);
  }
  _truckTutorialShown = true;
}

void CateringTutorialManager::FinishTruckTutorial() {
  if (_truckTutorialShown) {
    engine::GameObject& go = GetGameObject();
    if (auto* vertical = go.GetComponentInChildren<VerticalIndicatorBehaviour>(true)) {
      vertical->SetObjective(nullptr, engine::Vector3{}, false);
      vertical->GetGameObject().SetActive(false);
    }
    if (auto* ground = go.GetComponentInChildren<HorizontalIndicatorBehaviour>(true)) {
      ground->SetObjective(nullptr, false);
      ground->GetGameObject().SetActive(false);
    }
    _truckTutorialShown = false;
  }
  PlayerData::Instance().SetTruckTutorialCompleted(true);
}

}  // namespace airport
