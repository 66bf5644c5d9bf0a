// The way to the next airport: reveals the level's travel pad once enough of the airport is built.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace airport {

class BuildingControllerBase;
class ZoneChangeTrigger;

/// One per level with a travel pad. Each unlock of the next airport (raised by the pipeline while
/// the opened share is above the threshold, new airports are on and `_dependentBuilding` is open)
/// shows, 0.5 s of real time later, the pads leading to the level's next airport and hides the
/// walls; the first unlock per airport records it in `PlayerData.NextAirportAchieved`.
class ZoneChangeTriggerManager final : public engine::Component {
  ENGINE_COMPONENT(ZoneChangeTriggerManager, "ZoneChangeTriggerManager")

 public:
  ZoneChangeTriggerManager() = default;
  ZoneChangeTriggerManager(const ZoneChangeTriggerManager& other)
      : engine::Component(other), _walls(other._walls), _dependentBuilding(other._dependentBuilding) {}

  static constexpr float UnlockDelay = 0.5f;

  void Unlock();
  /// Hides `pad` and shows the walls.
  void ClosedHeli(engine::GameObject& pad);
  [[nodiscard]] BuildingControllerBase* DependentBuilding() const;
  [[nodiscard]] const std::vector<engine::Handle<ZoneChangeTrigger>>& ZoneChangeTriggers() const {
    return _zoneChangeTriggers;
  }
  /// The current airport's next-airport flag.
  [[nodiscard]] static bool IsNextAirportAchieved();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _walls;
  engine::Handle<BuildingControllerBase> _dependentBuilding;

 private:
  void RevealPads();

  std::vector<engine::Handle<ZoneChangeTrigger>> _zoneChangeTriggers;
  engine::ScopedConnection _unlocked;
};

}  // namespace airport
