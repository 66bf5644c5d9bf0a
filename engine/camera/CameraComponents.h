// Registers the camera rig's component types with a content registry (`r.Register<T>()`).
#pragma once

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"

namespace engine {

template <class Registry>
void RegisterCameraComponents(Registry& r) {
  r.template Register<VirtualCamera>();
  r.template Register<FollowOffset>();
  r.template Register<CameraBrain>();
}

}  // namespace engine
