// Registers the animation module's component types with a content registry (`r.Register<T>()`).
#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/LimbIK.h"
#include "engine/anim/MeshAnimationPlayer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TailSway.h"

namespace engine {

template <class Registry>
void RegisterAnimComponents(Registry& r) {
  r.template Register<Animator>();
  r.template Register<MeshAnimationPlayer>();
  r.template Register<ParticleSystem>();
  r.template Register<TailSway>();
  r.template Register<LimbIK>();
}

}  // namespace engine
