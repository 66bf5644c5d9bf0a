// Feeds an agent its destination: a followed object's position or a fixed point.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"

namespace engine {

class PathAgent;

class DestinationSetter final : public Component {
  ENGINE_COMPONENT(DestinationSetter, "Engine.DestinationSetter")

  /// The object followed; none: the fixed point is used.
  [[nodiscard]] GameObject* Target() const { return target_.Get(); }
  void SetTarget(GameObject* target) { target_ = target; }
  [[nodiscard]] Vector3 Point() const { return point_; }
  void SetPoint(Vector3 point) { point_ = point; }
  /// The followed object's position when it is set and alive, else the fixed point.
  [[nodiscard]] Vector3 Current() const;

  /// Copies Current() into the agent of this object as its destination; called by the manager.
  void UpdateAI();

  void VisitFields(FieldVisitor& v) override;

 private:
  Handle<GameObject> target_;
  Vector3 point_{};
  Handle<PathAgent> agent_;
};

}  // namespace engine
