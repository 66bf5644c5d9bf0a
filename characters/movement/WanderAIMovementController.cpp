/*
 * Samples a pool of reachable points around the start position, then serves each Wander by moving
 * to a random one from that pool.
 */
#include "characters/movement/WanderAIMovementController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/GridGraph.h"
#include "engine/nav/NavSystem.h"

namespace airport {

void WanderAIMovementController::Start() {
  // Saved before CalculatePath, which searches from this point and not from where the character
  // stands later.
  _initialPosition = GetTransform().Position();
  CalculatePath();
}

void WanderAIMovementController::CalculatePath() {
  // Cleared first, so a missing graph or start node leaves an empty pool, not stale points.
  _pathPoints.clear();
  engine::GridGraph* graph = engine::NavSystem::Of(GetWorld()).ActiveGraph();
  if (graph == nullptr) return;
  const int start = graph->NearestNode(_initialPosition);
  if (start == engine::GridGraph::kNone) return;
  const std::vector<int> nodes = graph->BreadthFirst(start, BFSDepth);
  _pathPoints = graph->RandomPoints(nodes, _numberOfBFSRecord, GetWorld().Rng());
}

engine::Vector3 WanderAIMovementController::GetRandomPath() {
  if (_pathPoints.empty()) return GetTransform().Position();
  const int i = GetWorld().Rng().Range(0, static_cast<int>(_pathPoints.size()));
  return _pathPoints[static_cast<std::size_t>(i)];
}

void WanderAIMovementController::Wander(std::function<void()> callback) {
  // The flag is set even if the pool comes out empty, so later calls do not sample again.
  if (!_pathInitialized) {
    CalculatePath();
    _pathInitialized = true;
  }
  // Only a warning: the move is still requested, so the callback is handed over as usual.
  if (_pathPoints.empty())
    engine::Debug::LogWarning("'" + GetGameObject().Name() +
                              "' has no point to wander to; it walks to where it stands");
  MoveToPointWithCallback(GetRandomPath(), std::move(callback));
}

void WanderAIMovementController::VisitFields(engine::FieldVisitor& v) {
  AIMovementController::VisitFields(v);
  engine::Field(v, "BFSDepth", BFSDepth);
  engine::Field(v, "_numberOfBFSRecord", _numberOfBFSRecord);
}

}  // namespace airport
