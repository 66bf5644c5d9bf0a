/*
 * Keeps the unlocked regions and the navigation grid in step with the game. The region list is
 * held both here and in the save; ToggleRegion changes the two together, stores the combined mask
 * and raises RegionUnlocked. Zones register through Add and Remove, but their grid updates are
 * dropped until the game starts. ToggleUpdate then opens that gate and refreshes the zones
 * registered so far.
 */
#include "airport/regions/AstarGridManager.h"

#include <algorithm>
#include <string>

#include "airport/game/InGameController.h"
#include "airport/regions/AstarTriggerBehaviour.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"
#include "foundation/routines/CoroutineController.h"
#include "playerdata/PlayerData.h"

namespace airport {

namespace {
constexpr std::string_view kUpdateRoutineKind = "AstarGridManager.UpdateAllZones";

const UnlockableRegion kNewGameRegions[] = {
    {RegionTag::BaseGround, true},   {RegionTag::UpgradeZone, false},      {RegionTag::Unlockable1, false},
    {RegionTag::Unlockable2, false}, {RegionTag::ManagerUnwalkable, true},
};
}  // namespace

void AstarGridManager::OnAwake() {
  _astarTriggerBehaviours.clear();
  const auto saved = PlayerData::Instance().UnlockableRegionData();
  if (saved->Count() > 0) {
    _unlockableRegions.clear();
    for (const UnlockableRegion& region : *saved) _unlockableRegions.push_back(region);
    // A filled save is only copied in; the mask is stored again, but RegionUnlocked is not raised
    // on this path.
    StoreMask();
    return;
  }
  _unlockableRegions.clear();
  // Both lists are filled before the toggles below, so ToggleRegion finds its tags and replaces
  // them instead of logging a warning.
  for (const UnlockableRegion& region : kNewGameRegions) {
    _unlockableRegions.push_back(region);
    saved->Add(region);
  }
  ToggleRegion(RegionTag::BaseGround, true);
  ToggleRegion(RegionTag::ManagerUnwalkable, true);
}

void AstarGridManager::OnEnable() {
  // The component can be enabled more than once; without this guard, each time would add another
  // handler and another full refresh at game start.
  if (subscribed_) return;
  subscribed_ = true;
  engine::Handle<AstarGridManager> self(this);
  InGameController::GameStarted.Add(*this, [self] {
    if (AstarGridManager* grid = self.Get()) grid->ToggleUpdate();
  });
}

std::int32_t AstarGridManager::Mask() const {
  std::int32_t mask = 0;
  // Masks are joined with OR, so the order of the entries does not matter, even though
  // ToggleRegion moves the changed one to the end.
  for (const UnlockableRegion& region : _unlockableRegions) mask |= region.GetMask();
  return mask;
}

void AstarGridManager::StoreMask() { PlayerData::Instance().SetTraversibleBitMask(Mask()); }

void AstarGridManager::ToggleRegion(RegionTag region, bool status) {
  auto entry = std::find_if(_unlockableRegions.begin(), _unlockableRegions.end(),
                            [region](const UnlockableRegion& r) { return r.RegionTag == region; });
  if (entry == _unlockableRegions.end()) {
    // Initialisation leaves one entry per tag, so only a damaged save gets here: the tag joins the list.
    GetWorld().GetLog().Warning("AstarGridManager: region " + std::to_string(static_cast<int>(region)) +
                                " was not in the saved list; added");
  } else {
    (void)PlayerData::Instance().UnlockableRegionData()->Remove(*entry);
    // Must follow the save's Remove, which still reads the entry through this iterator.
    _unlockableRegions.erase(entry);
  }
  const UnlockableRegion changed{region, status};
  PlayerData::Instance().UnlockableRegionData()->Add(changed);
  _unlockableRegions.push_back(changed);
  // Stored before the event so that a listener reading the mask from the save already sees the
  // change.
  StoreMask();
  RegionUnlocked.Raise(Mask());
}

void AstarGridManager::Add(AstarTriggerBehaviour& zone) {
  _astarTriggerBehaviours.emplace_back(&zone);
  UpdateGrid(zone, true);
}

void AstarGridManager::Remove(AstarTriggerBehaviour& zone) {
  UpdateGrid(zone, false);
  auto it = std::find_if(_astarTriggerBehaviours.begin(), _astarTriggerBehaviours.end(),
                         [&zone](const engine::Handle<AstarTriggerBehaviour>& h) { return h.Get() == &zone; });
  if (it != _astarTriggerBehaviours.end()) _astarTriggerBehaviours.erase(it);
}

void AstarGridManager::UpdateGrid(const AstarTriggerBehaviour& zone, bool isAdded) {
  (void)isAdded;  // the library recomputes the nodes from the colliders either way
  // A zone added too early loses nothing: it is already in the list that ToggleUpdate goes
  // through.
  if (!_readyToUpdate) return;
  lastUpdate_ = engine::GraphUpdate{};
  lastUpdate_.bounds = zone.UpdateBounds();
  engine::NavSystem::Of(GetWorld()).QueueUpdate(lastUpdate_);
}

void AstarGridManager::ToggleUpdate() {
  _readyToUpdate = true;
  CoroutineController::StartCoroutine(UpdateAllZones(_astarTriggerBehaviours).WithKind(kUpdateRoutineKind));
}

// Takes the list by value, so zones can be added or removed while the routine waits between
// frames. One added meanwhile queues its own update through Add.
engine::Routine AstarGridManager::UpdateAllZones(std::vector<engine::Handle<AstarTriggerBehaviour>> zones) {
  for (const engine::Handle<AstarTriggerBehaviour>& handle : zones) {
    // Manager and zone are looked up again on each pass, as either may have gone during the wait;
    // a missing one only skips that update.
    AstarGridManager* grid = Instance();
    AstarTriggerBehaviour* zone = handle.Get();
    if (grid != nullptr && zone != nullptr) grid->UpdateGrid(*zone, true);
    co_yield engine::EndOfFrame();
  }
}

}  // namespace airport
