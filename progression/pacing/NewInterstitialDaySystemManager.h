// The day offer's counts: the flights and the check-in passengers since the last day closed, and
// the registration of the day popup that shows them.
#pragma once

#include <cstdint>

#include "airport/buildings/BuildingType.h"
#include "foundation/singletons/SingletonBehaviour.h"

namespace airport {

class GateController;

/// A scene singleton of the main scene. While enabled it counts each opened pilot door as a flight
/// and each passenger served at check-in, and writes each count to the saved one
/// (`PlayerData.FlightCount`, `PlayerData.PassengerCount`) after every increment. The counts go
/// on from the saved values after a restart.
class NewInterstitialDaySystemManager final : public SingletonBehaviour<NewInterstitialDaySystemManager> {
  ENGINE_COMPONENT(NewInterstitialDaySystemManager, "NewInterstitialDaySystemManager")

 public:
  /// Registers the day popup (navigation type Queue) with the saved counts.
  void RegisterPopup();
  /// Both counts, in memory and saved, to 0.
  void ResetCounts();

  [[nodiscard]] std::int32_t FlightCount() const { return _flightCount; }
  [[nodiscard]] std::int32_t PassengerCount() const { return _passengerCount; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnAwake() override {}

 private:
  void OnPilotDoorOpened(GateController& gate);
  void OnPassengerProgress(BuildingType buildingType);
  void LoadSavedCounts();

  std::int32_t _flightCount = 0;
  std::int32_t _passengerCount = 0;
  bool _countsLoaded = false;
};

}  // namespace airport
