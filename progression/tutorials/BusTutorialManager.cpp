/*
 * Keeps the bus stop's activation elements hidden until enough buildings are open, then reveals
 * them once with a camera shot. OnEnable hides them; Start either shows them at once for a
 * finished tutorial or schedules a check, which unlocks directly or begins listening for opened
 * buildings. Both ways end in Unlock.
 */
#include "airport/buildings/BuildingControllerBase.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "progression/tutorials/SideTutorialZones.h"
#include "progression/tutorials/TutorialManagers.h"

namespace airport {

void BusTutorialManager::VisitFields(engine::FieldVisitor& v) {
  TutorialManagerBase::VisitFields(v);
  engine::Field(v, "_bus", _bus);
}

void BusTutorialManager::ToggleBus(bool shown) {
  const BuildingContainer* container = _bus.Get();
  if (BuildingControllerBase* building = container != nullptr ? container->Building() : nullptr)
    building->ToggleActivationElements(shown);
}

void BusTutorialManager::OnEnable() {
  TutorialManagerBase::OnEnable();
  // Hidden before Start decides, so the stop stays hidden when the minigame is switched off in the
  // config.
  ToggleBus(false);
}

void BusTutorialManager::OnDisable() {
  TutorialManagerBase::OnDisable();
  _buildingActivated.Disconnect();
  _listening = false;
  // A check still pending would otherwise subscribe to the building event after the disable.
  _check.Kill();
}

void BusTutorialManager::Start() {
  TutorialManagerBase::Start();
  if (!GameConfig::ManagementMinigameEnabled().Value()) return;
  if (_bus.Get() == nullptr) {
    GetWorld().GetLog().Warning("BusTutorialManager '" + GetGameObject().Name() + "': no bus stop is set");
    return;
  }
  if (PlayerData::Instance().BusTutorialCompleted()) {
    ToggleBus(true);
    return;
  }
  // Nothing is heard during kCheckWait, but the check reads the total count, so buildings opened
  // meanwhile are included.
  _check =
      engine::TweenSystem::Of(GetWorld()).DelayedCall(kCheckWait, [self = engine::Handle<BusTutorialManager>(this)] {
        BusTutorialManager* tutorial = self.Get();
        if (tutorial == nullptr) return;
        if (EnoughOpen(0)) {
          tutorial->Unlock();
          return;
        }
        tutorial->_listening = true;
        tutorial->_buildingActivated = BuildingControllerBase::BuildingActivated.Add(
            *tutorial, [tutorial](BuildingType /*type*/, bool /*restored*/) { tutorial->OnBuildingActivated(); });
      });
}

bool BusTutorialManager::EnoughOpen(int justOpened) {
  const int opened = BuildingControllerBase::ActivatedBuildingCount + justOpened;
  // One open building is left out of the comparison: with a threshold of 3, four must be open. In
  // the event handler that is 3 already counted plus the 1 just opened.
  return opened - 1 >= GameConfig::BusActivationThreshold().Value();
}

void BusTutorialManager::OnBuildingActivated() {
  // The event comes before the opened building is counted: it counts here.
  if (!EnoughOpen(1) || PlayerData::Instance().BusTutorialCompleted()) return;
  _buildingActivated.Disconnect();
  _listening = false;
  Unlock();
}

void BusTutorialManager::Unlock() {
  // The saved flag makes later starts show the stop at once, without the check or the camera shot.
  PlayerData::Instance().SetBusTutorialCompleted(true);
  ToggleBus(true);
  AskCameraShot(side_tutorials::ClosedZone(_bus.Get()), kShotSeconds, true);
}

}  // namespace airport
