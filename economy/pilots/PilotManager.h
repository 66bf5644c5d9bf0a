// The current airport's pilots: how many there are and are free, calling them to full gates, their flights.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "economy/pilots/FlightDatum.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/routine/Routine.h"
#include "foundation/singletons/SingletonBehaviour.h"
#include "playerdata/records/PilotData.h"

namespace airport {

class GateController;
class PilotController;

/// A level singleton. The saved record of the airport (`PlayerData.PilotData`) holds the capacity
/// and the free pilots; it is replaced, never edited. No flight survives a level load: the start
/// makes every pilot free again. A pilot called to a gate walks to its pilot door; when it fills
/// the door the flight starts and lasts the pilot's arrival time (frame time, one flight ending
/// per frame at most); its end restarts the gate's boarding, pays two ticket values per quota
/// passenger, frees the pilot, raises the player level by one and closes and reopens the
/// level-progress step.
class PilotManager final : public SingletonBehaviour<PilotManager> {
  ENGINE_COMPONENT(PilotManager, "PilotManager")

 public:
  PilotManager() = default;
  PilotManager(const PilotManager& other)
      : SingletonBehaviour(other), _pilotPrefab(other._pilotPrefab), _pilotSpawnPoint(other._pilotSpawnPoint) {}

  /// A pilot started a flight.
  static inline engine::StaticEvent<> PilotStartedFlight;
  static void ResetStatics() { PilotStartedFlight.Clear(); }

  /// The seconds between a call and the pilot's appearance (real time).
  static constexpr float CallDelay = 0.1f;

  /// Adds `value` to the capacity and the free pilots of the current airport (a hire adds 1),
  /// then calls a pilot to a ready gate when there is one.
  void ChangePilotQuota(std::int32_t value);
  /// Adds `value` to the free pilots; a result outside 0..capacity logs an error and changes nothing.
  void ChangeFreePilotCount(std::int32_t value);
  void RemoveFlightData(const PilotController& pilotController);
  void RemoveFlightData(const FlightDatum* flightDatum);
  [[nodiscard]] FlightDatum* GetFlightDataFromPilot(const PilotController& pilotController);
  /// Sends a free pilot to the gate 0.1 s of real time later; a second call for the same gate
  /// within that delay sends nobody more.
  void CallPilot(GateController& flightReadyGateController);
  /// The first opened gate of the gate stage that is ready for landing, not busy and has no pilot
  /// in the flight list; null when none.
  [[nodiscard]] GateController* CheckFlightReadyGate() const;
  void OnNewPilotHired();

  /// The current airport's record (a fresh one when none is saved: not stored by this call).
  [[nodiscard]] PilotData CurrentPilotData() const;
  [[nodiscard]] const std::vector<FlightDatum>& FlightData() const { return _flightData; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _pilotPrefab;
  engine::Handle<engine::GameObject> _pilotSpawnPoint;

 protected:
  void OnAwake() override {}

 private:
  void OnAnyGateOpened(GateController& gate);
  void OnPilotActivatedGate(PilotController& pilot);
  void SpawnPilotFor(GateController& gate);
  void FinishFlight(std::size_t index);
  void ReplacePilotData(const PilotData& data);
  [[nodiscard]] std::string AirportId() const;
  static engine::Routine FlightRoutine(engine::Handle<PilotManager> self);

  std::vector<FlightDatum> _flightData;
  /// Gates with a call under way (the 0.1 s delay), so that a second call sends nobody.
  std::vector<engine::Handle<GateController>> _pendingCalls;
  engine::Connection _gateOpened;

  ENGINE_STATIC_RESET(PilotManager, ResetStatics);
};

}  // namespace airport
