// Points the level's ground arrow from one test transform at another.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace airport {

class HorizontalIndicatorBehaviour;

/// In a developer build, when it starts: finds the level's ground arrow, binds it to `sourceTrans`
/// and points it at `objectiveTrans`, without the bob animation. A release build does nothing.
class TestScript final : public engine::Component {
  ENGINE_COMPONENT(TestScript, "TestScript")

 public:
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> objectiveTrans;
  engine::Handle<engine::GameObject> sourceTrans;
  engine::Handle<HorizontalIndicatorBehaviour> testIndicator;
};

}  // namespace airport
