// A bought wing of the airport: opens its walkable region, shows its gates, waiting buildings and walls.
#pragma once

#include <vector>

#include "airport/buildings/BuildingControllerBase.h"
#include "playerdata/records/RegionTag.h"

namespace airport {

class GateController;

/// A building whose activation opens `_regionTag`, shows its gates (and their buy zones) and
/// waiting buildings and walls, and restarts boarding at each of its gates. The gates listed for
/// the shared pile pay into the wing's pile, whatever pile the content gave them.
///
/// In the first airport, once any building of the save is open, every wing runs its activation at
/// each start (the base part only once): its gates draw fresh quotas at every start there.
class RegionController final : public BuildingControllerBase {
  ENGINE_COMPONENT(RegionController, "RegionController")

 public:
  RegionController() = default;
  RegionController(const RegionController& other);

  void Initialize(bool currentStatus) override;
  void ActivateBuilding() override;

  void Start() override;
  void OnEnable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  RegionTag _regionTag = RegionTag::BaseGround;
  std::vector<engine::Handle<BuildingControllerBase>> _waitingAreas;
  std::vector<engine::Handle<GateController>> _gates;
  std::vector<engine::Handle<GateController>> _gatesForTicketBulkReference;
  engine::Handle<CollectibleBulkBehaviour> _gateTicketBulk;
  engine::Handle<engine::GameObject> _sharedWall;
  engine::Handle<engine::GameObject> _sharedChangeZoneWall;
  bool _disableGatesAtStart = false;

 private:
  void ShowSharedWalls();
  [[nodiscard]] static bool AnyBuildingOpened();
};

}  // namespace airport
