// The landing gate: boards passengers against a saved quota and opens the pilot door when full.
#pragma once

#include <cstdint>
#include <vector>

#include "airport/buildings/BuildingControllerBase.h"
#include "engine/core/StaticReset.h"
#include "engine/render/MeshRenderer.h"
#include "playerdata/records/LandingGateData.h"

namespace airport {

class PilotDoorBehaviour;
class PilotDoorUIElement;

/// Boarding -> full (count 0: pilot door zone shown, PilotDoorOpened) -> in flight (IsGateBusy) ->
/// boarding again after RestartPassengerAdmission. The record (quota, count still to board) is
/// saved in `PlayerData.LandingGateData` after every boarded passenger and every restart, so a
/// restart resumes the count; a gate left full restarts full with its door open. With baggage
/// carrying on (read at the gate's first frame) the locked-baggage meshes show while the gate is
/// closed and the baggage pallets while it is open; each boarded passenger leaves in a poof.
class GateController final : public BuildingControllerBase {
  ENGINE_COMPONENT(GateController, "GateController")

 public:
  /// The plane of this gate is full and its pilot door is open.
  static inline engine::StaticEvent<GateController&> PilotDoorOpened;
  static void ResetStatics() { PilotDoorOpened.Clear(); }

  GateController() = default;
  GateController(const GateController& other);

  void ActivateBuilding() override;
  /// A new quota (5 to 9 drawn, 8 before the first flight), all still to board; the door closes.
  void RestartPassengerAdmission();
  /// Stores the quota unless it is -1 and the count, and moves the gate's record to the end of
  /// the saved list.
  void SaveLandingGateDatum(std::int32_t currentNumberOfPassenger, std::int32_t quota);
  /// Shows the pilot door zone and raises PilotDoorOpened (a gate in use only).
  void PrepareGateForLanding();

  /// The plane is full: nobody left to board of a drawn quota.
  [[nodiscard]] bool IsReadyForLanding() const {
    return _savedLandingGateDatum.currentNumberOfPassenger == 0 && _savedLandingGateDatum.quota > 0;
  }
  [[nodiscard]] std::int32_t Quota() const { return _savedLandingGateDatum.quota; }
  [[nodiscard]] std::int32_t CurrentNumberOfPassenger() const {
    return _savedLandingGateDatum.currentNumberOfPassenger;
  }
  [[nodiscard]] const LandingGateData& SavedLandingGateDatum() const { return _savedLandingGateDatum; }
  [[nodiscard]] engine::GameObject* PilotDoorActivationZone() const { return _landingEnteranceActivationZone.Get(); }
  [[nodiscard]] engine::GameObject* PilotDoor() const { return _landingEnteranceGo.Get(); }
  /// The gate's pilot door: the content's, else the first among the children (inactive included).
  [[nodiscard]] PilotDoorBehaviour* GetPilotDoorBehaviour() const;
  /// The world text over the pilot door; null when the content has none.
  [[nodiscard]] PilotDoorUIElement* GetPilotDoorUIElement() const;
  /// Where boarded passengers (and a flying pilot) walk; the gate's own position without one.
  [[nodiscard]] engine::Vector3 EndPoint() const;
  /// A flight of this gate is under way (set at the pilot door).
  bool IsGateBusy = false;
  /// Baggage carrying was on at the gate's first frame.
  [[nodiscard]] bool InitialActivated() const { return _initialActivated; }
  /// Height above a boarded passenger at which its poof appears.
  static constexpr float PoofHeight = 2.0f;

  void Awake() override;
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

  /// Shown while the gate is closed, with baggage carrying on (content).
  std::vector<engine::Handle<engine::MeshRenderer>> _unclockableMeshs;
  /// Shown while the gate is open, with baggage carrying on (content).
  std::vector<engine::Handle<engine::GameObject>> _baggagePalets;
  engine::Handle<engine::GameObject> _endPoint;
  /// Put under the gate (keeping its place) when the gate starts in use (content, optional).
  engine::Handle<engine::GameObject> _invisibleDoor;
  /// Not read by the game (content).
  bool _isFirstGate = false;
  engine::Handle<engine::GameObject> _landingEnteranceActivationZone;
  engine::Handle<engine::GameObject> _landingEnteranceGo;
  engine::Handle<PilotDoorUIElement> pilotDoorUIElement;
  engine::Handle<PilotDoorBehaviour> _pilotDoorBehaviour;

 private:
  static engine::Routine StageProcessRoutine(engine::Handle<GateController> self);
  [[nodiscard]] std::int32_t DrawQuota();
  void ReturnToPoolCurrentPassenger(PassengerController& passenger);
  [[nodiscard]] std::string GateId() const;
  /// The pallets show exactly while the gate is open and baggage carrying is on.
  void ShowBaggagePallets();

  LandingGateData _savedLandingGateDatum;
  bool _initialActivated = false;

  ENGINE_STATIC_RESET(GateController, ResetStatics);
};

}  // namespace airport
