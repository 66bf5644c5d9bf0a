// The bouncing arrow over the current mission's target.
#pragma once

#include "airport/indicators/VerticalIndicatorBehaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "foundation/singletons/SingletonBehaviour.h"

namespace airport {

/// One per level. Its arrow is made ready when the manager is created.
class QuestIndicatorManager final : public SingletonBehaviour<QuestIndicatorManager> {
  ENGINE_COMPONENT(QuestIndicatorManager, "QuestIndicatorManager")

 public:
  /// Shows the arrow `offsetY` above `target`, animated; a null target hides it.
  void SetIndicator(engine::Transform* target, float offsetY);
  void DisableIndicator();

  [[nodiscard]] VerticalIndicatorBehaviour* Indicator() const { return _verticalIndicator.Get(); }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<VerticalIndicatorBehaviour> _verticalIndicator;

 protected:
  void OnAwake() override;
};

}  // namespace airport
