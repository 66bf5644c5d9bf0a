// The destination setter's per-frame copy into its agent.
#include "engine/nav/DestinationSetter.h"

#include "engine/nav/PathAgent.h"

namespace engine {

Vector3 DestinationSetter::Current() const {
  if (const GameObject* t = target_.Get()) return t->GetTransform().Position();
  return point_;
}

void DestinationSetter::UpdateAI() {
  // The lookup is repeated while the handle reads empty, so an agent that is missing now can be
  // picked up on a later call; until then the call does nothing.
  if (!agent_) agent_ = GetComponent<PathAgent>();
  if (PathAgent* agent = agent_.Get()) agent->SetDestination(Current());
}

void DestinationSetter::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  Field(v, "_target", target_);
  Field(v, "_point", point_);
}

}  // namespace engine
