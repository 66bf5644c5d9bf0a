// Path-following movement that wanders to random reachable points near where the character started.
#pragma once

#include <functional>
#include <vector>

#include "characters/movement/AIMovementController.h"

namespace airport {

/// The candidate points are sampled once at start (breadth-first to BFSDepth from the node nearest
/// the start, over nodes of every tag) and once more at the first Wander; regions opened later are
/// not wandered into unless they were reachable then.
class WanderAIMovementController : public AIMovementController {
 public:
  void Wander(std::function<void()> callback);
  void CalculatePath();
  /// A candidate chosen uniformly; the character's own position when there is none.
  [[nodiscard]] engine::Vector3 GetRandomPath();

  [[nodiscard]] const std::vector<engine::Vector3>& PathPoints() const { return _pathPoints; }

  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

  int BFSDepth = 10;

 protected:
  WanderAIMovementController() = default;
  WanderAIMovementController(const WanderAIMovementController& other) = default;

 private:
  engine::Vector3 _initialPosition{};
  bool _pathInitialized = false;
  int _numberOfBFSRecord = 50;
  std::vector<engine::Vector3> _pathPoints;
};

}  // namespace airport
