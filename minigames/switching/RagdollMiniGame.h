// The seating game as one of the level's games: its start in the plane or the bus, and its end.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "minigames/switching/MiniGame.h"

namespace airport {

/// On the seating root; the switch starts it 2 s after the request. While its root is shown it
/// listens to the home button. Its end always asks the switch for the airport, in the
/// environment it was played in.
/// The seating itself (passengers, seats, the vehicle's departure) is not part of the game yet:
/// the game ends as soon as it has started.
class RagdollMiniGame final : public MiniGame {
  ENGINE_COMPONENT(RagdollMiniGame, "RagdollMiniGame")

 public:
  RagdollMiniGame() : MiniGame(MiniGameType::Ragdoll) {}

  /// Raised first thing in the end hook.
  static inline engine::StaticEvent<> RagdollMiniGameEndingPropagation;
  /// Raised once the game has finished, before the return is asked for.
  static inline engine::StaticEvent<> RagdollMiniGameEndedPropagation;
  /// Drops every subscriber (a new run in the same process).
  static void ResetStatics();

  using MiniGame::StartMiniGame;
  /// In the bus the seat labels show; in the plane the mission signal of the plane's seating game
  /// is raised. Then the active popup and overlay close.
  void StartMiniGame(VehicleEnvironment vehicleEnvironment) override;
  /// Ends the game and asks for the airport.
  void EndMiniGame() override;
  /// The home button: the game ends.
  void HomeButtonClicked();

  /// The environment being played, set by the start and kept after the end (the switch reads it
  /// on the return); `None` before the first start.
  [[nodiscard]] VehicleEnvironment CurrentActiveEnvironment() const { return _currentActiveEnvironment; }

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  /// The labels over the bus seats.
  std::vector<engine::Handle<engine::GameObject>> _seatBubbles;

 private:
  VehicleEnvironment _currentActiveEnvironment = VehicleEnvironment::None;

  ENGINE_STATIC_RESET(RagdollMiniGame, ResetStatics);
};

}  // namespace airport
