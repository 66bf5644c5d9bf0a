// A baked mesh-animation player as a state holder: the clip playing and cross-fades between clips.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCall.h"
#include "engine/core/Component.h"

namespace engine {

/// Play starts a clip from its beginning at once (also the one already playing); CrossFade blends
/// into it over `seconds` of scaled time times the speed. A clip not in a non-empty list of known
/// animations is refused with a warning. Time advances in its Update (execution order 1000).
class MeshAnimationPlayer final : public Component {
  ENGINE_COMPONENT(MeshAnimationPlayer, "Engine.Anim.MeshAnimationPlayer")

 public:
  void Play(std::string_view animation);
  void CrossFade(std::string_view animation, float seconds);
  void Stop() { playing_ = false; }

  [[nodiscard]] const std::string& CurrentAnimation() const { return current_; }
  /// The clip faded out of during a cross-fade; empty otherwise.
  [[nodiscard]] const std::string& FadingFrom() const { return from_; }
  [[nodiscard]] bool IsCrossFading() const { return !from_.empty(); }
  [[nodiscard]] bool IsPlaying() const { return playing_; }
  /// Seconds since the current clip started.
  [[nodiscard]] float Time() const { return time_; }
  [[nodiscard]] float Speed() const { return speed_; }
  void SetSpeed(float s) { speed_ = s; }
  void SetAnimations(std::vector<std::string> names) { animations_ = std::move(names); }

  /// Every Play and CrossFade in order while the world records calls (tests; WorldDef::recordCalls).
  [[nodiscard]] const std::vector<AnimationCall>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

  [[nodiscard]] int ExecutionOrder() const override { return 1000; }
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void Update() override;

 private:
  bool Accepts(std::string_view animation);
  void Record(AnimationCallKind kind, std::string_view animation, float value);

  std::vector<std::string> animations_;
  std::string defaultAnimation_;
  float speed_ = 1;
  std::string current_;
  std::string from_;
  float fadeDuration_ = 0;
  float fadeElapsed_ = 0;
  float time_ = 0;
  bool playing_ = false;
  std::vector<AnimationCall> calls_;
};

}  // namespace engine
