// Per-world registry of virtual cameras and brains; drives the brains in the camera phase.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/RenderSystem.h"

namespace engine {

class CameraBrain;
class VirtualCamera;
class World;

/// Runs in the camera phase, before visibility (it is a camera driver of the render system).
/// Install it before the first frame; Of() adds it on first use.
class CameraRig final : public EngineSystem, public CameraDriver {
 public:
  explicit CameraRig(World& world);
  ~CameraRig() override;
  CameraRig(const CameraRig&) = delete;
  CameraRig& operator=(const CameraRig&) = delete;

  static CameraRig& Of(World& world);

  /// The virtual camera a brain would choose now: highest priority, ties to the latest activated.
  [[nodiscard]] VirtualCamera* Best() const;
  [[nodiscard]] const std::vector<VirtualCamera*>& Cameras() const { return cameras_; }
  [[nodiscard]] const std::vector<CameraBrain*>& Brains() const { return brains_; }
  [[nodiscard]] bool IsLive(const VirtualCamera& vcam) const;

  void DriveCameras(World& world) override;

  void Register(VirtualCamera& vcam);
  void Unregister(VirtualCamera& vcam);
  void Register(CameraBrain& brain);
  void Unregister(CameraBrain& brain);
  std::uint64_t NextStamp() { return ++stamp_; }

 private:
  std::vector<VirtualCamera*> cameras_;
  std::vector<CameraBrain*> brains_;
  std::uint64_t stamp_ = 0;
};

}  // namespace engine
