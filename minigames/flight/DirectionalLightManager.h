// The scene's directional light, switched between the airport's and the flight's.
#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "foundation/singletons/SingletonBehaviour.h"
#include "minigames/flight/MiniGameLight.h"

namespace airport {

/// The airport light is the current one when the manager is created.
class DirectionalLightManager final : public SingletonBehaviour<DirectionalLightManager> {
  ENGINE_COMPONENT(DirectionalLightManager, "DirectionalLightManager")

 public:
  DirectionalLightManager() = default;
  DirectionalLightManager(const DirectionalLightManager& other)
      : SingletonBehaviour<DirectionalLightManager>(other),
        _airPortGameLight(other._airPortGameLight),
        _flightGameLight(other._flightGameLight) {}

  /// Hides the current light's object and shows the one picked; any other value does nothing.
  void ToggleLight(MiniGameLight light);
  [[nodiscard]] engine::GameObject* CurrentLight() const { return _currentLight.Get(); }

  void VisitFields(engine::FieldVisitor& v) override {
    engine::Field(v, "_airPortGameLight", _airPortGameLight);
    engine::Field(v, "_flightGameLight", _flightGameLight);
  }

 protected:
  void OnAwake() override { _currentLight = _airPortGameLight; }

  // Settings of the scene object.
 public:
  engine::Handle<engine::GameObject> _airPortGameLight;
  engine::Handle<engine::GameObject> _flightGameLight;

 private:
  engine::Handle<engine::GameObject> _currentLight;
};

}  // namespace airport
