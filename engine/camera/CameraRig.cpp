/*
 * Keeps the registered virtual cameras and brains and drives them once per camera phase. Poses are
 * refreshed first, because a brain reads the state of the incoming camera and, in a blend, of the
 * outgoing one. The lists hold plain pointers, so an object must unregister before it dies.
 */
#include "engine/camera/CameraRig.h"

#include <algorithm>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"

namespace engine {

CameraRig::CameraRig(World& world) { RenderSystem::Of(world).AddCameraDriver(this); }

// The render system may already be gone when the world ends; it holds no callbacks of ours then.
CameraRig::~CameraRig() = default;

CameraRig& CameraRig::Of(World& world) {
  if (auto* s = world.GetSystem<CameraRig>()) return *s;
  if (world.InFrame()) world.GetLog().Warning("CameraRig installed during a frame; install it before the first frame");
  return world.AddSystem<CameraRig>(world);
}

VirtualCamera* CameraRig::Best() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : cameras_) {
    // With priorities 10 and 10 and stamps 3 and 7, the second camera wins.
    if (!best || v->Priority() > best->Priority() ||
        (v->Priority() == best->Priority() && v->ActivationStamp() > best->ActivationStamp()))
      best = v;
  }
  return best;
}

bool CameraRig::IsLive(const VirtualCamera& vcam) const {
  // During a blend only the incoming camera counts as live.
  return std::any_of(brains_.begin(), brains_.end(),
                     [&](const CameraBrain* b) { return b->ActiveVirtualCamera() == &vcam; });
}

void CameraRig::DriveCameras(World& world) {
  // Handlers of CameraActivated may enable or disable cameras: work on copies.
  const std::vector<VirtualCamera*> vcams = cameras_;
  // A copied pointer may be stale by now, so it is looked up by address before it is used.
  for (VirtualCamera* v : vcams)
    if (std::find(cameras_.begin(), cameras_.end(), v) != cameras_.end()) v->UpdatePose();
  const std::vector<CameraBrain*> brains = brains_;
  for (CameraBrain* b : brains) {
    if (std::find(brains_.begin(), brains_.end(), b) == brains_.end()) continue;
    const TimeState& t = world.Time();
    // Best is asked anew for each brain, since a handler run by an earlier one may have changed
    // the list.
    b->UpdateBrain(b->IgnoreTimeScale() ? t.unscaledDeltaTime : t.deltaTime, Best());
  }
}

void CameraRig::Register(VirtualCamera& vcam) {
  if (std::find(cameras_.begin(), cameras_.end(), &vcam) == cameras_.end()) cameras_.push_back(&vcam);
}
void CameraRig::Unregister(VirtualCamera& vcam) { std::erase(cameras_, &vcam); }
void CameraRig::Register(CameraBrain& brain) {
  if (std::find(brains_.begin(), brains_.end(), &brain) == brains_.end()) brains_.push_back(&brain);
}
void CameraRig::Unregister(CameraBrain& brain) { std::erase(brains_, &brain); }

}  // namespace engine
