// What a building purchase tells the ads pacing, the records, the services and the missions.
#pragma once

#include "airport/buildings/BuildingType.h"

namespace airport {

class BuildingControllerBase;
class BuildingInformation;

/// The reports of one bought building, in the order ActivateBuilding makes them: CheckInterstitial
/// before the building is counted, ReportPurchase once it is counted, SignalMission once it is
/// shown open.
class BuildingPurchaseReports {
 public:
  BuildingPurchaseReports() = delete;

  /// The ads pacing checks whether an interstitial is due.
  static void CheckInterstitial();
  /// For the counted building (BuildingControllerBase::ActivatedBuildingCount): 0.2 s of real time
  /// later its airport's record and the unlocked share are recounted; now the rate-us prompt,
  /// "ActivatedBuilding" with its type ("None" for an unknown one) and the count to attribution
  /// and analytics, the player's level one up, the level-progress step ended as succeeded and the
  /// next begun, and a memory collection in 2 s of real time.
  static void ReportPurchase(BuildingControllerBase& building);
  /// The mission signal of an opened building, when anyone listens: its mission building type and
  /// its information's mission stage (None without information).
  static void SignalMission(BuildingType missionBuildingType, const BuildingInformation* info);
};

}  // namespace airport
