// The bus standing in the airport by the bus stop, which drives off and comes back after each
// seating game.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "minigames/switching/MiniGameType.h"

namespace airport {

/// On the airport's bus. While enabled it listens to the switch's completions: when the screen
/// clears after a seating game (plane or bus), the bus shakes (1 s) and, half a second into the
/// shake, drives 50 units along its local z in 3 s; on arrival it shakes again and, half a second
/// later, drives back in 7 s; then it stands at its recorded place again (11 s in all, game time).
class EnvironmentBusController final : public engine::Component {
  ENGINE_COMPONENT(EnvironmentBusController, "EnvironmentBusController")

 public:
  void StartVehicle(MiniGameType miniGameType);
  [[nodiscard]] bool IsDriving() const { return _driving; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _exhaustParticle;
  engine::Handle<engine::GameObject> _vehicleTransform;

 private:
  engine::Transform& Vehicle();
  void SetExhaust(bool on);

  engine::Vector3 _defaultPos{};
  bool _driving = false;
};

}  // namespace airport
