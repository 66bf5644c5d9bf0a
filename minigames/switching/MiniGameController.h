// The only way between the airport and the mini-games: every switch hides behind the full-screen fade.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "foundation/singletons/SingletonBehaviour.h"
#include "minigames/switching/MiniGameData.h"
#include "minigames/switching/MiniGameType.h"

namespace engine {
class Camera;
class CameraBrain;
}  // namespace engine

namespace airport {

class AirportMiniGame;

/// A per-level singleton. A request starts the fade at once; 1 s later the games' roots, the main
/// camera's projection and the games' hooks are swapped; 1 s after that the fade ends. All its
/// delays run on real time, so a time scale of 0 does not hold a switch. Entering a mini-game
/// freezes the airport side (player stopped, pacing paused, popup and overlay closed, the HUD's
/// button group hidden); returning undoes it 1 s after the request and, with every building of
/// the level open, counts as a new player level.
/// A request made while another switch is under way (from its request to its last step) is
/// ignored with one log line. A return to the airport while the airport is shown ends the fade.
class MiniGameController final : public SingletonBehaviour<MiniGameController> {
  ENGINE_COMPONENT(MiniGameController, "MiniGameController")

 public:
  /// (shown) The flight's overlay: true at a flight request, false at the flight form's return.
  static inline engine::StaticEvent<bool> FlightPanelEnabled;
  /// (shown) The seating game's overlay: true 2 s after its request, false 2 s after the return's.
  static inline engine::StaticEvent<bool> RagdollPanelEnabled;
  /// At a flight request, and at a seating request in the plane.
  static inline engine::StaticEvent<> FlightGameStarted;
  /// At the flight form's return to the airport.
  static inline engine::StaticEvent<> AirportGameStarted;
  /// (type shown when the request was made) The last step of a seating-form switch.
  static inline engine::StaticEvent<MiniGameType> OnMiniGameComplete;
  /// Drops every subscriber of the static events (a new run in the same process).
  static void ResetStatics();

  /// Seconds of real time from a request to the swap, and from the swap to the fade's end.
  static constexpr float SwitchStepSeconds = 1.0f;
  /// Seconds of real time after which each set of IsOverFlight is undone.
  static constexpr float OverFlightResetSeconds = 5.0f;
  /// The camera rig's default blend while the airport is shown, seconds.
  static constexpr float AirportBlendSeconds = 0.75f;

  /// The flight form: between the airport and the flight. `gateId` names the gate whose pilot
  /// door asked for the flight (empty for the return).
  void SwitchMiniGame(MiniGameType pMiniGameType, const std::string& gateId);
  /// The seating form: between the airport and the seating game played in `vehicleEnvironment`
  /// (`None` plays in the plane).
  void SwitchMiniGame(MiniGameType pMiniGameType, VehicleEnvironment vehicleEnvironment, const std::string& gateId);

  /// The game shown by the level's controller; `AirPort` when the level has none.
  [[nodiscard]] static MiniGameType CurrentType();
  /// True from an accepted request until its last step, 2 s of real time later.
  [[nodiscard]] bool IsSwitching() const { return _isSwitching; }

  /// While set the home button does not leave the flight.
  [[nodiscard]] bool IsOverFlight() const { return _isOverFlight; }
  /// Stores the value; 5 s of real time after each set it is cleared again.
  void SetIsOverFlight(bool value);

  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;
  /// One entry per game, each with its root and its game on that root; the flight and seating
  /// roots inactive at load, the airport's active.
  void CheckContent(engine::ContentCheck& check) const override;

  std::vector<MiniGameData> _miniGames;
  /// Changes only in the swap step, 1 s after a request.
  MiniGameType currentMiniGameType = MiniGameType::AirPort;

 protected:
  void OnAwake() override {}

 private:
  /// One request's arguments; its delayed steps read them.
  struct SwitchRequest {
    MiniGameType type = MiniGameType::AirPort;
    VehicleEnvironment environment = VehicleEnvironment::None;
    std::string gateId;
    MiniGameType previousType = MiniGameType::AirPort;
  };
  using Step = void (MiniGameController::*)(const SwitchRequest&);

  /// False (and one log line) while another switch is under way.
  bool BeginSwitch(MiniGameType pMiniGameType);
  /// Runs `step` with `request` after one switch step of real time, while this controller lives.
  void After(Step step, SwitchRequest request);
  void ReportSwitch(MiniGameType pMiniGameType);
  /// Entering: player stopped and busy, pacing paused, popup and overlay closed, HUD group hidden.
  void FreezeAirport();
  /// Returning: the level gained when every building is open, and the restore 1 s later.
  void ReturnToAirport();
  void RestoreAirport(const SwitchRequest& request);

  void FlightSwap(const SwitchRequest& request);
  void SeatingSwap(const SwitchRequest& request);
  void FinishFlightEntry(const SwitchRequest& request);
  void FinishFlightReturn(const SwitchRequest& request);
  void FinishSeatingEntry(const SwitchRequest& request);
  void FinishSeatingReturn(const SwitchRequest& request);
  /// The last step of every switch: the switch is over, the fade ends.
  void FinishSwitch(const SwitchRequest& request);

  /// The first entry whose game is of `type`; null when none.
  [[nodiscard]] const MiniGameData* Entry(MiniGameType type) const;
  [[nodiscard]] AirportMiniGame* AirportGame() const;
  static void ShowRoot(const MiniGameData* entry, bool shown);
  void SetPerspective(bool perspective);
  void SetDefaultBlend(float seconds);
  [[nodiscard]] engine::Camera* MainCamera();

  engine::Handle<engine::Camera> _mainCamera;
  engine::Handle<engine::CameraBrain> _blendController;
  bool _isOverFlight = false;
  bool _isSwitching = false;
  /// The type asked for by the switch under way (for the log line of an ignored request).
  MiniGameType _switchingTo = MiniGameType::AirPort;

  ENGINE_STATIC_RESET(MiniGameController, ResetStatics);
};

}  // namespace airport
