// The walkable regions: which graph tags characters may walk, saved as one mask, and grid updates for obstacles.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/nav/GridGraph.h"
#include "engine/routine/Routine.h"
#include "foundation/singletons/SingletonBehaviour.h"
#include "playerdata/records/RegionTag.h"
#include "playerdata/records/UnlockableRegion.h"

namespace airport {

class AstarTriggerBehaviour;

/// Lives in the main scene (a manager enabled after the game started never becomes ready). The
/// region list and the mask (`PlayerData.UnlockableRegionData`, `PlayerData.TraversibleBitMask`)
/// are one for the whole game and survive travel and restarts; a new game starts with the base
/// ground and the manager-unwalkable area open (mask 17).
class AstarGridManager final : public SingletonBehaviour<AstarGridManager> {
  ENGINE_COMPONENT(AstarGridManager, "AstarGridManager")

 public:
  /// (new mask) Raised after each region change.
  static inline engine::Event<std::int32_t> RegionUnlocked;
  /// Drops every subscriber of RegionUnlocked (a new run in the same process).
  static void ResetStatics() { RegionUnlocked.Clear(); }

  /// Sets one region's walkable flag, saves the list and the recomputed mask and raises
  /// RegionUnlocked, also when the flag does not change.
  void ToggleRegion(RegionTag region, bool status);
  /// Registers a grid-update zone and updates the grid over its box once the game has started.
  void Add(AstarTriggerBehaviour& zone);
  /// Updates the grid over the zone's box (once the game has started) and unregisters it.
  void Remove(AstarTriggerBehaviour& zone);
  /// Once the game has started, queues a grid update over the zone's box.
  void UpdateGrid(const AstarTriggerBehaviour& zone, bool isAdded);
  /// The game started: the manager becomes ready and updates every registered zone, one per frame.
  void ToggleUpdate();

  [[nodiscard]] const std::vector<engine::Handle<AstarTriggerBehaviour>>& AstarTriggerBehaviours() const {
    return _astarTriggerBehaviours;
  }
  [[nodiscard]] const std::vector<UnlockableRegion>& UnlockableRegions() const { return _unlockableRegions; }
  [[nodiscard]] bool ReadyToUpdate() const { return _readyToUpdate; }
  /// The OR of every region's mask bit.
  [[nodiscard]] std::int32_t Mask() const;

  void OnEnable() override;

 protected:
  void OnAwake() override;

 private:
  void StoreMask();
  static engine::Routine UpdateAllZones(std::vector<engine::Handle<AstarTriggerBehaviour>> zones);

  std::vector<engine::Handle<AstarTriggerBehaviour>> _astarTriggerBehaviours;
  std::vector<UnlockableRegion> _unlockableRegions;
  bool _readyToUpdate = false;
  bool subscribed_ = false;
  engine::GraphUpdate lastUpdate_;

  ENGINE_STATIC_RESET(AstarGridManager, ResetStatics);
};

}  // namespace airport
