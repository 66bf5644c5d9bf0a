/*
 * Tracks, per layer, which named state plays and which one is being faded in, next to one
 * parameter table shared by all layers. Play and CrossFade record the request, check layer and
 * state, then change the layer; Update moves the clocks and completes fades. An empty `next` means
 * that no fade runs, and the getters and Update rely on that.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// Outlives every call, so the name getters can return a reference even for a layer out of range.
const std::string kEmpty;
}

// This is 32-bit FNV-1a: "a" gives 0xE40C292C, which is -468965076 as an int.
int Animator::StringToHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (const char c : name) {
    // The cast stops bytes above 127 from being sign-extended and flipping the upper bits of the
    // hash.
    h ^= static_cast<std::uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

void Animator::SetLayerCount(int n) {
  // At least one layer always remains, which OnEnable needs when it reads the front layer.
  layerCount_ = n < 1 ? 1 : n;
  layers_.resize(static_cast<std::size_t>(layerCount_));
}

// The pointer is good only until SetLayerCount resizes the layers.
Animator::Layer* Animator::LayerAt(int layer, const char* what) {
  if (layer < 0 || layer >= LayerCount()) {
    GetWorld().GetLog().Warning(std::string("Animator.") + what + ": layer " + std::to_string(layer) +
                                " does not exist on '" + GetGameObject().Name() + "'");
    return nullptr;
  }
  return &layers_[static_cast<std::size_t>(layer)];
}

bool Animator::HasState(std::string_view state) const {
  return states_.empty() || std::find(states_.begin(), states_.end(), state) != states_.end();
}

bool Animator::Accepts(std::string_view state, const char* what) {
  if (HasState(state)) return true;
  GetWorld().GetLog().Warning(std::string("Animator.") + what + ": state '" + std::string(state) +
                              "' could not be found on '" + GetGameObject().Name() + "'");
  return false;
}

// Callers record before they check, so refused requests appear in the list too.
void Animator::Record(AnimationCallKind kind, std::string_view name, float value, int layer) {
  World& world = GetWorld();
  if (world.RecordsCalls())
    calls_.push_back(AnimationCall{kind, std::string(name), value, layer, world.Time().frameCount});
}

void Animator::Play(std::string_view state, int layer) {
  Record(AnimationCallKind::Play, state, 0, layer);
  Layer* l = LayerAt(layer, "Play");
  if (!l || !Accepts(state, "Play")) return;
  // Playing the state that is already current restarts its time at 0.
  l->current = std::string(state);
  l->next.clear();
  l->duration = 0;
  l->elapsed = 0;
  l->timeInState = 0;
}

void Animator::Play(int stateHash, int layer) {
  // Searches the known states only, so with an empty list no hash matches, although any name would
  // be accepted.
  for (const std::string& s : states_) {
    if (StringToHash(s) == stateHash) {
      Play(s, layer);
      return;
    }
  }
  GetWorld().GetLog().Warning("Animator.Play: no state with hash " + std::to_string(stateHash) + " on '" +
                              GetGameObject().Name() + "'");
}

void Animator::CrossFade(std::string_view state, float seconds, int layer) {
  Record(AnimationCallKind::CrossFade, state, seconds, layer);
  Layer* l = LayerAt(layer, "CrossFade");
  if (!l || !Accepts(state, "CrossFade")) return;
  // Zero or negative seconds switch at once, which also keeps the duration of a running fade above
  // 0.
  if (seconds <= 0) {
    l->current = std::string(state);
    l->next.clear();
    l->duration = 0;
    l->timeInState = 0;
    return;
  }
  // The current state and its clock carry on during the fade. A second CrossFade replaces the
  // target and starts again from 0.
  l->next = std::string(state);
  l->duration = seconds;
  l->elapsed = 0;
}

const std::string& Animator::CurrentStateName(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return kEmpty;
  return layers_[static_cast<std::size_t>(layer)].current;
}

const std::string& Animator::NextStateName(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return kEmpty;
  return layers_[static_cast<std::size_t>(layer)].next;
}

float Animator::TransitionProgress(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return 1;
  const Layer& l = layers_[static_cast<std::size_t>(layer)];
  if (l.next.empty() || l.duration <= 0) return 1;
  // A fade of 0.25 s that is 0.1 s in gives 0.4.
  return std::min(1.0f, l.elapsed / l.duration);
}

float Animator::CurrentStateTime(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return 0;
  return layers_[static_cast<std::size_t>(layer)].timeInState;
}

void Animator::SetTrigger(std::string_view name) {
  Record(AnimationCallKind::SetTrigger, name, 1, 0);
  // Triggers and bools share this field, so SetBool with the same name also sets or clears the
  // trigger.
  parameters_[std::string(name)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
  Record(AnimationCallKind::ResetTrigger, name, 0, 0);
  parameters_[std::string(name)].b = false;
}

bool Animator::IsTriggerSet(std::string_view name) const { return GetBool(name); }

void Animator::SetBool(std::string_view name, bool v) {
  Record(AnimationCallKind::SetBool, name, v ? 1.0f : 0.0f, 0);
  parameters_[std::string(name)].b = v;
}

bool Animator::GetBool(std::string_view name) const {
  // Uses find, because operator[] would add a parameter on a mere read.
  auto it = parameters_.find(name);
  return it != parameters_.end() && it->second.b;
}

void Animator::SetFloat(std::string_view name, float v) {
  Record(AnimationCallKind::SetFloat, name, v, 0);
  parameters_[std::string(name)].f = v;
}

float Animator::GetFloat(std::string_view name) const {
  auto it = parameters_.find(name);
  return it == parameters_.end() ? 0.0f : it->second.f;
}

void Animator::SetInteger(std::string_view name, int v) {
  Record(AnimationCallKind::SetInteger, name, static_cast<float>(v), 0);
  parameters_[std::string(name)].i = v;
}

int Animator::GetInteger(std::string_view name) const {
  auto it = parameters_.find(name);
  return it == parameters_.end() ? 0 : it->second.i;
}

void Animator::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  Field(v, "_states", states_);
  Field(v, "_defaultState", defaultState_);
  Field(v, "_layerCount", layerCount_);
  Field(v, "_speed", speed_);
  Field(v, "_updateMode", updateMode_);
  Field(v, "_keepStateOnDisable", keepStateOnDisable_);
}

void Animator::OnEnable() {
  // On the first enable no state is current yet, so the default still applies. Later a kept
  // animator resumes even a half-done fade.
  if (keepStateOnDisable_ && !layers_.front().current.empty()) return;
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    layers_[i] = Layer{};
    // Only layer 0 gets the default state; higher layers start with none. Parameters are not
    // reset.
    if (i == 0) layers_[i].current = defaultState_;
  }
}

void Animator::Update() {
  const TimeState& t = GetWorld().Time();
  // Speed scales state time and fades alike: at speed 2 a 0.5 s fade takes 0.25 s, and at 0 both
  // stand still.
  const float dt = (updateMode_ == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime) * speed_;
  for (Layer& l : layers_) {
    l.timeInState += dt;
    if (l.next.empty()) continue;
    l.elapsed += dt;
    if (l.elapsed >= l.duration) {
      l.current = std::move(l.next);
      // A moved-from string has no guaranteed content, so it is cleared to mark the fade as over.
      l.next.clear();
      // The new state's time counts from the start of the fade: with steps of 0.1 s, a 0.25 s fade
      // ends on the third step at 0.3.
      l.timeInState = l.elapsed;
      l.duration = 0;
      l.elapsed = 0;
    }
  }
}

}  // namespace engine
