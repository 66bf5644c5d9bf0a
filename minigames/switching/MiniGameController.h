// The only way between the airport and the mini-games.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "foundation/singletons/SingletonBehaviour.h"
#include "minigames/switching/MiniGame.h"
#include "minigames/switching/MiniGameType.h"

namespace airport {

/// One game of the level: its root object (active only while it is shown) and its component.
struct MiniGameData {
  engine::Handle<engine::GameObject> MiniGameGo;
  engine::Handle<MiniGame> miniGame;
  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "MiniGameGo", MiniGameGo);
    engine::Field(v, "miniGame", miniGame);
  }
};

/// A per-level singleton. The flight and seating games are not part of the game yet: a switch to
/// one of them is logged and returns at once as finished, so the airport stays the game shown
/// and the level goes on; a return from the plane (the flight, or the seating game in the plane)
/// restarts boarding at the gate it left from 1 s of real time later.
class MiniGameController final : public SingletonBehaviour<MiniGameController> {
  ENGINE_COMPONENT(MiniGameController, "MiniGameController")

 public:
  /// (shown) The flight game started or ended.
  static inline engine::Event<bool> FlightPanelEnabled;
  static inline engine::Event<bool> RagdollPanelEnabled;
  static inline engine::Event<> FlightGameStarted;
  static inline engine::Event<> AirportGameStarted;
  /// (type current when the request was made) The end of a seating-form switch.
  static inline engine::Event<MiniGameType> OnMiniGameComplete;
  /// Drops every subscriber of the static events (a new run in the same process).
  static void ResetStatics();

  /// The flight form.
  void SwitchMiniGame(MiniGameType pMiniGameType, const std::string& gateId);
  /// The seating form.
  void SwitchMiniGame(MiniGameType pMiniGameType, VehicleEnvironment vehicleEnvironment, const std::string& gateId);

  /// The game shown by the level's controller; `AirPort` when the level has none.
  [[nodiscard]] static MiniGameType CurrentType();

  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<MiniGameData> _miniGames;
  MiniGameType currentMiniGameType = MiniGameType::AirPort;
  /// Seconds of real time from a switch to the plane until the gate boards again.
  static constexpr float kReturnSeconds = 1.0f;

 protected:
  void OnAwake() override {}

 private:
  void ReturnFromPlane(const std::string& gateId);

  ENGINE_STATIC_RESET(MiniGameController, ResetStatics);
};

}  // namespace airport
