// The seating game as one of the level's games: its start in the plane or the bus, and its end.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "minigames/switching/MiniGame.h"

namespace engine {
class VirtualCamera;
}

namespace airport {

class RagdollMiniGameManager;
class VehicleEnvironmentManager;

/// On the seating root; the switch starts it 2 s after the request. While its root is shown it
/// listens to the home button. Its end always asks the switch for the airport, in the
/// environment it was played in.
/// A level whose seating root holds no seating manager, or no environment for the vehicle asked
/// for, has nothing to seat: its game ends as soon as it has started.
class RagdollMiniGame final : public MiniGame {
  ENGINE_COMPONENT(RagdollMiniGame, "RagdollMiniGame")

 public:
  RagdollMiniGame() : MiniGame(MiniGameType::Ragdoll) {}
  RagdollMiniGame(const RagdollMiniGame& other);

  /// Raised first thing in the end hook.
  static inline engine::StaticEvent<> RagdollMiniGameEndingPropagation;
  /// Raised once the seating manager has finished, before the return is asked for.
  static inline engine::StaticEvent<> RagdollMiniGameEndedPropagation;
  /// Drops every subscriber (a new run in the same process).
  static void ResetStatics();

  using MiniGame::StartMiniGame;
  /// The seating manager starts; the vehicle's environment and camera (priority 100) become the
  /// ones in use, in the bus with the seat labels, in the plane with the plane's mission signal;
  /// the active popup and overlay close; the vehicle's doors and parts open.
  void StartMiniGame(VehicleEnvironment vehicleEnvironment) override;
  /// The camera in use to priority 0, the environment hidden, the manager finished, then the
  /// airport asked for.
  void EndMiniGame() override;
  /// The home button: a held passenger put back, the vehicle reset, then the end.
  void HomeButtonClicked();

  /// The environment being played (null when the level has none for it), set by the start and
  /// kept after the end.
  [[nodiscard]] VehicleEnvironmentManager* CurrentActiveEnvironment() const;
  /// The vehicle of the environment being played (the one asked for when the level has no
  /// environment for it); `None` before the first start. The switch reads it on the return.
  [[nodiscard]] VehicleEnvironment CurrentVehicleEnvironment() const { return _currentVehicleEnvironment; }

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<VehicleEnvironmentManager> _planeEnvironment;
  engine::Handle<VehicleEnvironmentManager> _busEnvironment;
  engine::Handle<engine::VirtualCamera> _planeCam;
  engine::Handle<engine::VirtualCamera> _busCam;
  /// The labels over the bus seats.
  std::vector<engine::Handle<engine::GameObject>> _seatBubbles;

  /// The camera priority of the vehicle in play.
  static constexpr int PlayingCameraPriority = 100;

 private:
  /// The seating manager below this root; null when the level has none.
  [[nodiscard]] RagdollMiniGameManager* SeatingManager() const;

  engine::Handle<VehicleEnvironmentManager> _currentActiveEnvironment;
  engine::Handle<engine::VirtualCamera> _currentCam;
  VehicleEnvironment _currentVehicleEnvironment = VehicleEnvironment::None;

  ENGINE_STATIC_RESET(RagdollMiniGame, ResetStatics);
};

}  // namespace airport
