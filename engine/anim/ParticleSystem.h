// A particle effect as a state holder: play, stop, clear, its lifetime, and what happens at the end.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

/// What the system does to its object once it has stopped and its last particle has died.
enum class ParticleStopAction { None = 0, Disable = 1, Destroy = 2, Callback = 3 };
enum class ParticleStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

/// Implemented by components on the same object that want the Callback stop action.
class ParticleStoppedReceiver {
 public:
  virtual ~ParticleStoppedReceiver() = default;
  virtual void OnParticleSystemStopped() = 0;
};

/// Emits for `duration` seconds (for ever when looping); particles live `startLifetime` seconds,
/// so a non-looping system is alive until duration + startLifetime after it started, and a
/// stopped one until startLifetime after the stop. When it ends, Stopped is raised and the stop
/// action runs: Disable deactivates the object (so a pooled effect that nothing returns frees
/// itself), Destroy destroys it, Callback calls the receivers. Clocks: scaled time unless
/// useUnscaledTime. Plays on enable when playOnAwake; deactivation stops and clears it silently.
class ParticleSystem final : public Component {
  ENGINE_COMPONENT(ParticleSystem, "Engine.Anim.ParticleSystem")

 public:
  /// Starts (or resumes when paused); a playing system goes on. `withChildren`: also the
  /// particle systems below it.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  /// Removes live particles (a system that no longer emits then ends).
  void Clear(bool withChildren = true);

  /// Emitting or with live particles, and not paused.
  [[nodiscard]] bool IsPlaying() const { return alive_ && !paused_; }
  [[nodiscard]] bool IsEmitting() const { return emitting_ && !paused_; }
  [[nodiscard]] bool IsAlive() const { return alive_; }
  [[nodiscard]] bool IsPaused() const { return paused_; }
  /// Seconds since the current play started.
  [[nodiscard]] float Time() const { return time_; }
  [[nodiscard]] int PlayCount() const { return playCount_; }

  [[nodiscard]] float Duration() const { return duration_; }
  void SetDuration(float s) { duration_ = s; }
  [[nodiscard]] float StartLifetime() const { return startLifetime_; }
  void SetStartLifetime(float s) { startLifetime_ = s; }
  [[nodiscard]] bool Loop() const { return loop_; }
  void SetLoop(bool on) { loop_ = on; }
  [[nodiscard]] bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
  [[nodiscard]] ParticleStopAction StopAction() const { return stopAction_; }
  void SetStopAction(ParticleStopAction a) { stopAction_ = a; }
  void SetUseUnscaledTime(bool on) { unscaled_ = on; }

  /// Raised when the system ends (after its last particle), before the stop action.
  Event<> Stopped;

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  template <class Fn>
  void ForSystems(bool withChildren, Fn&& fn);
  void PlaySelf();
  void StopSelf(ParticleStopBehavior behavior);
  void Finish();

  float duration_ = 5;
  float startLifetime_ = 5;
  bool loop_ = true;
  bool playOnAwake_ = true;
  bool unscaled_ = false;
  ParticleStopAction stopAction_ = ParticleStopAction::None;

  bool alive_ = false;
  bool emitting_ = false;
  bool paused_ = false;
  float time_ = 0;
  float aliveUntil_ = 0;
  int playCount_ = 0;
};

}  // namespace engine
