// A skeletal animator as a state holder: named states per layer, parameters, play, cross-fade, speed.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCall.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 1 };

/// Nothing is drawn; the animator holds what would play. Play switches at once; CrossFade starts a
/// transition that completes after `seconds` of its clock times the speed (scaled time, or real
/// time in UnscaledTime mode); Play during a transition ends it. With a list of known states, a
/// state not on it is refused with a warning and nothing changes (an empty list accepts any).
/// Every enable returns the layers to the default state unless keepStateOnDisable is set.
/// Triggers stay set until reset (there is no transition graph to consume them). Time advances
/// in its Update, which runs after the game's (execution order 1000); a disabled animator stands.
class Animator final : public Component {
  ENGINE_COMPONENT(Animator, "Engine.Anim.Animator")

 public:
  /// Stable 32-bit hash of a state or parameter name.
  [[nodiscard]] static int StringToHash(std::string_view name);

  void Play(std::string_view state, int layer = 0);
  /// By hash of a known state (refused with a warning when none matches).
  void Play(int stateHash, int layer = 0);
  void CrossFade(std::string_view state, float seconds, int layer = 0);
  void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = 0) { CrossFade(state, seconds, layer); }

  [[nodiscard]] const std::string& CurrentStateName(int layer = 0) const;
  [[nodiscard]] bool IsCurrentState(std::string_view state, int layer = 0) const {
    return CurrentStateName(layer) == state;
  }
  /// The state being faded into; empty when no transition runs.
  [[nodiscard]] const std::string& NextStateName(int layer = 0) const;
  [[nodiscard]] bool IsInTransition(int layer = 0) const { return !NextStateName(layer).empty(); }
  /// 0..1 through the running transition (1 when none runs).
  [[nodiscard]] float TransitionProgress(int layer = 0) const;
  /// Seconds (of the animator's clock, times speed) since the current state was entered.
  [[nodiscard]] float CurrentStateTime(int layer = 0) const;
  [[nodiscard]] int LayerCount() const { return static_cast<int>(layers_.size()); }
  [[nodiscard]] bool HasState(std::string_view state) const;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  [[nodiscard]] bool IsTriggerSet(std::string_view name) const;
  void SetBool(std::string_view name, bool v);
  [[nodiscard]] bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float v);
  [[nodiscard]] float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int v);
  [[nodiscard]] int GetInteger(std::string_view name) const;

  [[nodiscard]] float Speed() const { return speed_; }
  void SetSpeed(float s) { speed_ = s; }
  [[nodiscard]] AnimatorUpdateMode UpdateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode m) { updateMode_ = m; }
  void SetStates(std::vector<std::string> states) { states_ = std::move(states); }
  void SetDefaultState(std::string state) { defaultState_ = std::move(state); }
  void SetLayerCount(int n);
  void SetKeepStateOnDisable(bool on) { keepStateOnDisable_ = on; }

  /// Every request in order while the world records calls (tests; WorldDef::recordCalls).
  [[nodiscard]] const std::vector<AnimationCall>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

  [[nodiscard]] int ExecutionOrder() const override { return 1000; }
  void VisitFields(FieldVisitor& v) override;
  void OnAfterDeserialize() override { SetLayerCount(layerCount_); }
  void OnEnable() override;
  void Update() override;

 private:
  struct Layer {
    std::string current;
    std::string next;
    float duration = 0;
    float elapsed = 0;
    float timeInState = 0;
  };
  struct Parameter {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  [[nodiscard]] Layer* LayerAt(int layer, const char* what);
  bool Accepts(std::string_view state, const char* what);
  void Record(AnimationCallKind kind, std::string_view name, float value, int layer);

  std::vector<std::string> states_;
  std::string defaultState_;
  int layerCount_ = 1;
  float speed_ = 1;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  bool keepStateOnDisable_ = false;
  std::vector<Layer> layers_{Layer{}};
  std::map<std::string, Parameter, std::less<>> parameters_;
  std::vector<AnimationCall> calls_;
};

}  // namespace engine
