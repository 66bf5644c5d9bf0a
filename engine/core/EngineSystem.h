// Hooks through which engine modules (tweens, physics, input, cameras) join the frame.
#pragma once

namespace engine {

class World;

/// A module attached to a world. Hooks run in the frame's phases, systems in the order added.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// In each physics step, after the components' FixedUpdate.
  virtual void OnFixedStep(World& world) { (void)world; }
  /// After the main-thread continuations, before Update (queued input is delivered here).
  virtual void OnInput(World& world) { (void)world; }
  /// After the routine pass, before LateUpdate (tweens advance here).
  virtual void OnAfterRoutines(World& world) { (void)world; }
  /// After the first destroy point, before the end-of-frame routines (cameras, visibility).
  virtual void OnCamera(World& world) { (void)world; }
};

}  // namespace engine
