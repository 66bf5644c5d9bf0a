/*
 * Runs an effect's life as three flags and a clock. PlaySelf starts it; emission ends in Update at
 * duration_ or earlier in StopSelf, and both then set aliveUntil_, when the last particle would be
 * gone. Passing that time leads to Finish, which raises Stopped and runs the stop action.
 */
#include "engine/anim/ParticleSystem.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

template <class Fn>
void ParticleSystem::ForSystems(bool withChildren, Fn&& fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  for (ParticleSystem* p : GetGameObject().GetComponentsInChildren<ParticleSystem>(false)) fn(*p);
}

void ParticleSystem::Play(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForSystems(withChildren, [&](ParticleSystem& p) { p.StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& p) {
    if (p.alive_) p.paused_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& p) {
    // A system that still emits is left alone; one in its tail ends at once, with the event and
    // the stop action.
    if (p.alive_ && !p.emitting_) p.Finish();
  });
}

void ParticleSystem::PlaySelf() {
  // Resuming keeps the clock and does not raise the play count.
  if (paused_) {
    paused_ = false;
    return;
  }
  // A system in its tail gets past this and starts over at time 0, without Stopped for the run it
  // cuts short.
  if (alive_ && emitting_) return;
  alive_ = true;
  emitting_ = true;
  time_ = 0;
  ++playCount_;
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
  if (!alive_) return;
  paused_ = false;
  // A second stop during the tail must not move the end. Stopped at 2 s with a lifetime of 5, it
  // ends at 7 s.
  if (emitting_) {
    emitting_ = false;
    aliveUntil_ = time_ + startLifetime_;
  }
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) Finish();
}

void ParticleSystem::Finish() {
  // Cleared before the handlers run, so one that calls Play finds a stopped system and its new run
  // is not wiped here.
  alive_ = false;
  emitting_ = false;
  paused_ = false;
  World& world = GetWorld();
  try {
    Stopped.Raise();
  } catch (const std::exception& e) {
    world.GetLog().Exception(std::string("ParticleSystem.Stopped: ") + e.what());
  }
  switch (stopAction_) {
    case ParticleStopAction::None: break;
    case ParticleStopAction::Disable: GetGameObject().SetActive(false); break;
    case ParticleStopAction::Destroy: world.Destroy(GetGameObject()); break;
    case ParticleStopAction::Callback:
      for (ParticleStoppedReceiver* r : GetGameObject().GetComponents<ParticleStoppedReceiver>()) {
        auto* c = dynamic_cast<Component*>(r);
        if (!c || !c->IsActiveAndEnabled()) continue;
        try {
          r->OnParticleSystemStopped();
        } catch (const std::exception& e) {
          world.GetLog().Exception(std::string(c->TypeName()) + ".OnParticleSystemStopped: " + e.what());
        }
      }
      break;
  }
}

void ParticleSystem::Update() {
  if (!alive_ || paused_) return;
  const TimeState& t = GetWorld().Time();
  time_ += unscaled_ ? t.unscaledDeltaTime : t.deltaTime;
  if (emitting_ && !loop_ && time_ >= duration_) {
    emitting_ = false;
    // Counted from duration_ rather than time_, so a late frame adds nothing: with 5 and 5, a
    // frame at 5.1 s still ends at 10.
    aliveUntil_ = duration_ + startLifetime_;
  }
  if (!emitting_ && time_ >= aliveUntil_) Finish();
}

void ParticleSystem::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  Field(v, "_duration", duration_);
  Field(v, "_startLifetime", startLifetime_);
  Field(v, "_loop", loop_);
  Field(v, "_playOnAwake", playOnAwake_);
  Field(v, "_useUnscaledTime", unscaled_);
  Field(v, "_stopAction", stopAction_);
}

void ParticleSystem::OnEnable() {
  if (playOnAwake_) PlaySelf();
}

void ParticleSystem::OnDisable() {
  // Does not go through Finish, so the Disable action cannot raise Stopped again.
  alive_ = false;
  emitting_ = false;
  paused_ = false;
  time_ = 0;
}

}  // namespace engine
