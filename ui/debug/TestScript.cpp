/*
 * On start in a developer build, looks up a HorizontalIndicatorBehaviour in the world and hands it
 * the transforms of the two configured objects.
 */
#include "ui/debug/TestScript.h"

#include "airport/indicators/HorizontalIndicatorBehaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/devoptions/DevOptions.h"

namespace airport {

void TestScript::Start() {
  if constexpr (!engine::kDevelopmentBuild) return;
  HorizontalIndicatorBehaviour* indicator = GetWorld().FindObjectOfType<HorizontalIndicatorBehaviour>();
  // Stored before the null check, so a search that finds nothing leaves the handle empty.
  testIndicator = indicator;
  if (indicator == nullptr) return;
  engine::GameObject* source = sourceTrans.Get();
  engine::GameObject* objective = objectiveTrans.Get();
  // A handle that yields no object is passed on as a null transform; the source is bound before
  // the objective is set.
  indicator->Initialize(source != nullptr ? &source->GetTransform() : nullptr);
  indicator->SetObjective(objective != nullptr ? &objective->GetTransform() : nullptr, false);
}

void TestScript::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  engine::Field(v, "objectiveTrans", objectiveTrans);
  engine::Field(v, "sourceTrans", sourceTrans);
}

}  // namespace airport
