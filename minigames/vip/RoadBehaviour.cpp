/*
 * Gives access to a road's spline and to the obstacle spawners below it.
 */
#include "minigames/vip/RoadBehaviour.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/nav/Spline.h"
#include "minigames/vip/RoadObstacleBehaviour.h"

namespace airport {

// The placed spline wins; without one, the children are searched on each call.
engine::Spline* RoadBehaviour::Spline() const {
  if (engine::Spline* spline = _spline.Get()) return spline;
  return GetGameObject().GetComponentInChildren<engine::Spline>(true);
}

// The list holds plain pointers, valid only while those spawners exist.
void RoadBehaviour::Awake() { _roadObstacles = GetGameObject().GetComponentsInChildren<RoadObstacleBehaviour>(true); }

void RoadBehaviour::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "_spline", _spline); }

}  // namespace airport
