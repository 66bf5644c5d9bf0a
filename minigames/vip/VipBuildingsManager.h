// Shows the VIP buildings or their replacements once per level start, and opens the VIP yard's walkable region.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace airport {

class AstarTriggerBehaviour;
class BuildingControllerBase;

/// VIPs are on when (`GameConfig.VipEnabled` or `GameConfig.NewAirportsEnabled`) and the airport
/// lists the Vip mechanic. On: the VIP buildings show, the replacements hide out of use (their
/// member of staff fired), the blocking box over the yard hides and the region Unlockable1 opens.
/// Off: the other way round, and the replacements keep their staff. Decided at start only; later remote changes do not
/// revise it.
class VipBuildingsManager final : public engine::Component {
  ENGINE_COMPONENT(VipBuildingsManager, "VipBuildingsManager")

 public:
  [[nodiscard]] static bool AreVipsOn();

  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<engine::Handle<BuildingControllerBase>> VipEnabledBuildings;
  std::vector<engine::Handle<BuildingControllerBase>> VipDisabledBuildings;
  engine::Handle<AstarTriggerBehaviour> _unlockableRegion;

 private:
  void Retire(BuildingControllerBase& building);
};

}  // namespace airport
