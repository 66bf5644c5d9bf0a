// The rideable ginger: shown under the player while it runs once the ginger has been claimed.
#pragma once

#include <vector>

#include "engine/anim/LimbIK.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace airport {

/// On the player's object. Riding shows the ride (`_ginger`, hidden otherwise), lifts the player's
/// body onto it and turns on the limb solvers found among the player's children when it is created,
/// which hold the hands and feet on it. While riding, each movement step turns the wheel about its
/// local x axis. The claim is saved (`PlayerData.ClaimedGinger`): from then on every run rides.
class PlayerGingerController final : public engine::Component {
  ENGINE_COMPONENT(PlayerGingerController, "PlayerGingerController")

 public:
  /// Degrees the wheel turns per unit of speed and second.
  static constexpr float WheelDegreesPerSpeed = 20;

  PlayerGingerController() = default;
  PlayerGingerController(const PlayerGingerController& other)
      : engine::Component(other), _ginger(other._ginger), _gingerWheel(other._gingerWheel) {}

  /// The player has claimed the ginger (the saved flag).
  [[nodiscard]] static bool HasGinger();

  /// Rides (shows the ride, body up, solvers on) or gets off.
  void ToggleGinger(bool isActive);
  /// While riding: the wheel turns by `playerSpeed` (units per second) x 20 x the frame's delta degrees.
  void OnMovementUpdate(float playerSpeed);
  /// Saves the claim (the daily ginger reward).
  static void ClaimGinger();

  [[nodiscard]] bool IsPlayerOnGinger() const { return _isPlayerOnGinger; }
  [[nodiscard]] const std::vector<engine::Handle<engine::LimbIK>>& LimbSolvers() const { return _limbSolvers; }

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

  /// The ride object and its wheel (content).
  engine::Handle<engine::GameObject> _ginger;
  engine::Handle<engine::GameObject> _gingerWheel;

 private:
  std::vector<engine::Handle<engine::LimbIK>> _limbSolvers;
  bool _isPlayerOnGinger = false;
};

}  // namespace airport
