/*
 * Keeps one flag per airport in PlayerData that tells whether its way onward has been opened, and
 * shows that way in the level. Awake makes sure the current airport has a record, and while
 * enabled the manager listens to the pipeline's unlock event. An unlock waits briefly, then
 * RevealPads sets the flag if needed, shows the matching pads and lowers the walls. ClosedHeli
 * does the reverse for one pad but leaves the flag alone.
 */
#include "economy/airports/ZoneChangeTriggerManager.h"

#include <string>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/game/EnvironmentController.h"
#include "airport/stages/PipelineManager.h"
#include "airport/travel/ZoneChangeTrigger.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "playerdata/PlayerData.h"

namespace airport {

namespace {
std::string CurrentAirportId() {
  const EnvironmentController* environment = EnvironmentController::Instance();
  return environment != nullptr ? environment->ID() : std::string();
}
}  // namespace

void ZoneChangeTriggerManager::Awake() {
  const std::string id = CurrentAirportId();
  const auto list = PlayerData::Instance().NextAirportAchieved();
  // An existing record, true or false, is left as it is; a false one is added only when the
  // airport has none.
  for (int i = 0; i < list->Count(); ++i)
    if ((*list)[i].AirportID == id) return;
  list->Add(NextAirportAchievedData{id, false});
}

bool ZoneChangeTriggerManager::IsNextAirportAchieved() {
  const std::string id = CurrentAirportId();
  const auto list = PlayerData::Instance().NextAirportAchieved();
  for (int i = 0; i < list->Count(); ++i)
    if ((*list)[i].AirportID == id) return (*list)[i].IsTrue;
  return false;
}

void ZoneChangeTriggerManager::Start() {
  // Cleared first because RevealPads may call Start again, which would otherwise list each pad
  // twice.
  _zoneChangeTriggers.clear();
  for (ZoneChangeTrigger* pad : GetGameObject().GetComponentsInChildren<ZoneChangeTrigger>(true))
    _zoneChangeTriggers.emplace_back(pad);
}

void ZoneChangeTriggerManager::OnEnable() {
  // The connection is kept so that OnDisable can cut it; a disabled manager then hears no unlocks,
  // and enabling it subscribes again.
  if (PipelineManager* pipeline = PipelineManager::Instance())
    _unlocked = pipeline->NextAirportUnlocked.Add(*this, &ZoneChangeTriggerManager::Unlock);
}

void ZoneChangeTriggerManager::OnDisable() { _unlocked.Disconnect(); }

BuildingControllerBase* ZoneChangeTriggerManager::DependentBuilding() const { return _dependentBuilding.Get(); }

void ZoneChangeTriggerManager::ClosedHeli(engine::GameObject& pad) {
  pad.SetActive(false);
  if (engine::GameObject* walls = _walls.Get()) walls->SetActive(true);
}

void ZoneChangeTriggerManager::Unlock() {
  // The manager may be destroyed within the delay, in which case the call does nothing.
  engine::Handle<ZoneChangeTriggerManager> self(this);
  engine::TweenSystem::Of(GetWorld()).DelayedCall(UnlockDelay, [self] {
    if (ZoneChangeTriggerManager* m = self.Get()) m->RevealPads();
  });
}

void ZoneChangeTriggerManager::RevealPads() {
  const EnvironmentController* environment = EnvironmentController::Instance();
  if (environment == nullptr) return;
  // An unlock can arrive before Start has run, so the pads are collected here if the list is still
  // empty.
  if (_zoneChangeTriggers.empty()) Start();
  for (const auto& h : _zoneChangeTriggers) {
    ZoneChangeTrigger* pad = h.Get();
    if (pad == nullptr || pad->Zone() != environment->NextZone()) continue;
    // Replaces the airport's record instead of editing it: for airport A, the list A false, B true
    // becomes B true, A true. A second matching pad in the same pass then finds the flag set and
    // skips this.
    if (!IsNextAirportAchieved()) {
      const auto list = PlayerData::Instance().NextAirportAchieved();
      for (int i = 0; i < list->Count(); ++i) {
        if ((*list)[i].AirportID == environment->ID()) {
          list->RemoveAt(i);
          // Leaving the loop right after the removal matters, since the later entries have moved
          // down by one.
          break;
        }
      }
      list->Add(NextAirportAchievedData{environment->ID(), true});
      // The camera's one-second look at the way would start here; the camera rig is not in this build.
    }
    // Outside the first-time block, so a repeated unlock also brings back a pad that ClosedHeli
    // has hidden.
    pad->GetGameObject().SetActive(true);
    if (engine::GameObject* walls = _walls.Get(); walls != nullptr && walls->ActiveSelf()) walls->SetActive(false);
  }
}

void ZoneChangeTriggerManager::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_walls", _walls);
  engine::Field(v, "_dependentBuilding", _dependentBuilding);
}

}  // namespace airport
