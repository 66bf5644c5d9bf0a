#include "ui/feedback/CrossfadeBehaviour.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace airport {

void CrossfadeBehaviour::VisitFields(engine::FieldVisitor& v) {
  Component::VisitFields(v);
  engine::Field(v, "CrossfadeIn", CrossfadeIn);
  engine::Field(v, "CrossfadeOut", CrossfadeOut);
}

void CrossfadeBehaviour::Awake() { _instance = this; }

void CrossfadeBehaviour::BeginTransition(std::function<void()> callback) {
  _triggered = true;
  shown_ = true;
  engine::Handle<CrossfadeBehaviour> self(this);
  engine::TweenSystem::Of(GetWorld()).DelayedCall(CrossfadeIn, [self, callback = std::move(callback)] {
    if (CrossfadeBehaviour* fade = self.Get()) fade->covered_ = fade->shown_;
    if (callback) callback();
  });
}

void CrossfadeBehaviour::EndTransition(std::function<void()> callback) {
  covered_ = false;
  engine::Handle<CrossfadeBehaviour> self(this);
  engine::TweenSystem::Of(GetWorld()).DelayedCall(CrossfadeOut, [self, callback = std::move(callback)] {
    if (CrossfadeBehaviour* fade = self.Get()) fade->shown_ = false;
    if (callback) callback();
  });
}

}  // namespace airport
