/*
 * Keeps a running tally of the day in memory and mirrors it to PlayerData after each counted
 * event. The event handlers load the saved numbers before their first increment, and the popup is
 * built from the saved copy, so it shows the right day even when nothing has been counted since
 * start. Closing the day zeroes both copies.
 */
#include "progression/pacing/NewInterstitialDaySystemManager.h"

#include <memory>

#include "airport/buildings/GateController.h"
#include "playerdata/PlayerData.h"
#include "progression/missions/QuestPropagation.h"
#include "progression/pacing/NewInterstitialDaySystemPopupParams.h"
#include "ui/navigation/Nav.h"

namespace airport {

void NewInterstitialDaySystemManager::OnEnable() {
  GateController::PilotDoorOpened.Add(*this, &NewInterstitialDaySystemManager::OnPilotDoorOpened);
  QuestPropagation::PassengerProgressPropagation.Add(*this, &NewInterstitialDaySystemManager::OnPassengerProgress);
}

void NewInterstitialDaySystemManager::OnDisable() {
  GateController::PilotDoorOpened.Remove(*this, &NewInterstitialDaySystemManager::OnPilotDoorOpened);
  QuestPropagation::PassengerProgressPropagation.Remove(*this, &NewInterstitialDaySystemManager::OnPassengerProgress);
}

// Runs at the first counted event, not on enable. With 4 flights saved, the first door opened
// after a restart stores 5; without the load it would store 1.
void NewInterstitialDaySystemManager::LoadSavedCounts() {
  // The day's counts of the last run are where this run goes on from.
  if (_countsLoaded) return;
  _countsLoaded = true;
  const PlayerData& data = PlayerData::Instance();
  _flightCount = data.FlightCount();
  _passengerCount = data.PassengerCount();
}

void NewInterstitialDaySystemManager::OnPilotDoorOpened(GateController& gate) {
  (void)gate;
  LoadSavedCounts();
  _flightCount += 1;
  PlayerData::Instance().SetFlightCount(_flightCount);
}

// Progress at other building types is ignored before anything is loaded or saved.
void NewInterstitialDaySystemManager::OnPassengerProgress(BuildingType buildingType) {
  if (buildingType != BuildingType::CheckInBuilding) return;
  LoadSavedCounts();
  _passengerCount += 1;
  PlayerData::Instance().SetPassengerCount(_passengerCount);
}

void NewInterstitialDaySystemManager::ResetCounts() {
  // Marks the counts as loaded, so the next event goes on from 0 and does not read the store
  // again.
  _countsLoaded = true;
  _flightCount = 0;
  _passengerCount = 0;
  PlayerData& data = PlayerData::Instance();
  data.SetFlightCount(0);
  data.SetPassengerCount(0);
}

void NewInterstitialDaySystemManager::RegisterPopup() {
  const PlayerData& data = PlayerData::Instance();
  if (PopupManager* popups = Nav::Popup())
    popups->Register(std::make_shared<NewInterstitialDaySystemPopupParams>(data.FlightCount(), data.PassengerCount()));
}

}  // namespace airport
