// Lays a queue's slot points on a line, one unit apart along its object's local -z axis.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {
class LineRenderer;
}

namespace airport {

/// Point i lies at local (0, 0, -i) of the line renderer's object, so the object's placement sets
/// the queue's position, direction and spacing. Without a line renderer on the object the same
/// points are read through the object's own transform (logged once).
class LinePointHandler final : public engine::Component {
  ENGINE_COMPONENT(LinePointHandler, "LinePointHandler")

 public:
  /// Stores the count and lays the line; called once by the queue when it is created.
  void Initialize(int pointCount);
  void SetLine();
  [[nodiscard]] engine::Vector3 GetWorldPoint(int index) const;
  [[nodiscard]] int PointCount() const { return _pointCount; }

 private:
  int _pointCount = 0;
  engine::LineRenderer* _lineRenderer = nullptr;  ///< on the same object
};

}  // namespace airport
