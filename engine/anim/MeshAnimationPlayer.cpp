/*
 * Keeps which clip plays, how far it has run and what it fades from. Play and CrossFade set that
 * state and Update moves its clocks. Both calls are recorded before the name is checked, so a
 * refused one still shows in the history but leaves the playback state as it was.
 */
#include "engine/anim/MeshAnimationPlayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

bool MeshAnimationPlayer::Accepts(std::string_view animation) {
  if (animations_.empty() || std::find(animations_.begin(), animations_.end(), animation) != animations_.end())
    return true;
  GetWorld().GetLog().Warning("MeshAnimationPlayer: animation '" + std::string(animation) +
                              "' could not be found on '" + GetGameObject().Name() + "'");
  return false;
}

void MeshAnimationPlayer::Record(AnimationCallKind kind, std::string_view animation, float value) {
  World& world = GetWorld();
  if (world.RecordsCalls())
    calls_.push_back(AnimationCall{kind, std::string(animation), value, 0, world.Time().frameCount});
}

void MeshAnimationPlayer::Play(std::string_view animation) {
  Record(AnimationCallKind::Play, animation, 0);
  if (!Accepts(animation)) return;
  current_ = std::string(animation);
  from_.clear();
  time_ = 0;
  playing_ = true;
}

void MeshAnimationPlayer::CrossFade(std::string_view animation, float seconds) {
  Record(AnimationCallKind::CrossFade, animation, seconds);
  if (!Accepts(animation)) return;
  // Has to be taken before current_ is overwritten. Without a positive duration, or with no clip
  // so far, from_ stays empty and the call is a cut.
  from_ = seconds > 0 ? current_ : std::string();
  current_ = std::string(animation);
  fadeDuration_ = seconds;
  fadeElapsed_ = 0;
  time_ = 0;
  playing_ = true;
}

void MeshAnimationPlayer::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  Field(v, "_animations", animations_);
  Field(v, "_defaultAnimation", defaultAnimation_);
  Field(v, "_speed", speed_);
}

void MeshAnimationPlayer::OnEnable() {
  // A clip chosen earlier outlives a disable; the default only fills an empty slot.
  if (current_.empty() && !defaultAnimation_.empty()) {
    current_ = defaultAnimation_;
    playing_ = true;
  }
}

void MeshAnimationPlayer::Update() {
  if (!playing_) return;
  // The speed scales the fade too: a 0.5 s fade at speed 2 is over after 0.25 s.
  const float dt = GetWorld().Time().deltaTime * speed_;
  time_ += dt;
  if (!from_.empty()) {
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= fadeDuration_) from_.clear();
  }
}

}  // namespace engine
