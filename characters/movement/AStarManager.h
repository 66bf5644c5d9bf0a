// Updates every registered path agent and destination setter once per frame, in one pass.
#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/nav/PathAgent.h"
#include "foundation/singletons/SingletonBehaviour.h"

namespace airport {

/// Each frame: every agent's UpdateAI, by index while below the list's current length (agents
/// added during the pass are updated in it), then every destination setter's likewise. A
/// destination stored in frame N reaches its agent at the end of N's pass; the agent acts on it in
/// N+1. Registration keeps order and ignores duplicates; entries whose component is gone are skipped.
class AStarManager final : public SingletonBehaviour<AStarManager> {
  ENGINE_COMPONENT(AStarManager, "AStarManager")

 public:
  AStarManager() = default;
  AStarManager(const AStarManager& other) : SingletonBehaviour(other) {}

  void AddAgent(engine::PathAgent* agent);
  void AddDestinationSetter(engine::DestinationSetter* setter);
  void RemoveAgent(engine::PathAgent* agent);
  void RemoveDestinationSetter(engine::DestinationSetter* setter);

  [[nodiscard]] std::size_t AgentCount() const { return _agents.size(); }
  [[nodiscard]] std::size_t DestinationSetterCount() const { return _destinationSetters.size(); }

  void Update() override;

 protected:
  void OnAwake() override {}

 private:
  std::vector<engine::Handle<engine::PathAgent>> _agents;
  std::vector<engine::Handle<engine::DestinationSetter>> _destinationSetters;
};

}  // namespace airport
