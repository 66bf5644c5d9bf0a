// The clouds of the flight: spawned ahead of the plane at its height, swept away once out of sight.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace airport {

class PlaneMotionBehaviour;

/// On the plane's object. While enabled: one cloud every `_spawnInterval` seconds (the first at
/// once), `_spawnOffset` ahead of the plane and up to `_spawnOffsetX` aside, under the level's root;
/// every 2 s the clouds no camera sees are destroyed. Neither happens while a buy-airport popup is
/// open.
class CloudGenerationController final : public engine::Component {
  ENGINE_COMPONENT(CloudGenerationController, "CloudGenerationController")

 public:
  CloudGenerationController() = default;
  CloudGenerationController(const CloudGenerationController& other)
      : engine::Component(other),
        _cloudPrefab(other._cloudPrefab),
        _spawnOffset(other._spawnOffset),
        _spawnOffsetX(other._spawnOffsetX),
        _spawnInterval(other._spawnInterval) {}

  static constexpr float SweepInterval = 2.0f;

  /// `isDisabled`: a buy-airport popup opened (true) or closed (false).
  void ToggleCloudGeneration(bool isDisabled) { _shouldGenerateClouds = !isDisabled; }
  /// Stops the spawning.
  void Dispose();
  void SpawnCloud();
  /// Destroys the tracked clouds none of whose renderers is visible.
  void SweepClouds();
  [[nodiscard]] bool ShouldGenerateClouds() const { return _shouldGenerateClouds; }
  [[nodiscard]] float SpawnInterval() const { return _spawnInterval; }
  [[nodiscard]] const std::vector<engine::Handle<engine::GameObject>>& Clouds() const { return _clouds; }

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;
  /// A cloud template to spawn and a spawning pace above 0 (a pace of 0 is run at one cloud a step).
  void CheckContent(engine::ContentCheck& check) const override;

  // Settings of the scene object.
  engine::Handle<engine::GameObject> _cloudPrefab;
  float _spawnOffset = 0.0f;
  float _spawnOffsetX = 30.0f;
  float _spawnInterval = 1.0f;

 private:
  std::vector<engine::Handle<engine::GameObject>> _clouds;
  bool _shouldGenerateClouds = true;
  engine::Handle<PlaneMotionBehaviour> _planeMotion;
  engine::RoutineId _spawnRoutine{};
};

}  // namespace airport
