#include "ui/feedback/ConfettiBehaviour.h"

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace airport {

void ConfettiBehaviour::Launch() { LaunchBegin.Raise(); }

void ConfettiBehaviour::VisitFields(engine::FieldVisitor& v) {
  Component::VisitFields(v);
  engine::Field(v, "_delayAfterSequence", _delayAfterSequence);
}

void ConfettiBehaviour::OnEnable() {
  engine::Handle<ConfettiBehaviour> self(this);
  launch_ = LaunchBegin.Add(*this, [self] {
    ConfettiBehaviour* confetti = self.Get();
    if (confetti == nullptr) return;
    // The bursts themselves are presentation; the end is announced after the closing pause.
    engine::TweenSystem::Of(confetti->GetWorld()).DelayedCall(confetti->_delayAfterSequence, [] { LaunchEnd.Raise(); });
  });
}

void ConfettiBehaviour::OnDisable() { launch_.Disconnect(); }

}  // namespace airport
