/*
 * Keeps a world's display settings, shared materials and camera and renderer lists, and works out
 * each frame which renderers are visible. Components register themselves through Of(), which
 * creates the system on demand. In the camera phase OnCamera() runs the drivers first, then
 * UpdateVisibility() compares renderer bounds with every camera's volume. Answers are cached
 * against a view counter and the renderer's pose, so still scenes cost little.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderSystem::RenderSystem(World& world, DisplayDef display) : world_(world), display_(display) {
  // The maximum level is fixed before the clamp, since std::clamp needs its upper bound not to be
  // below the lower one.
  if (display_.width < 1) display_.width = 1;
  if (display_.height < 1) display_.height = 1;
  if (display_.maxQualityLevel < 0) display_.maxQualityLevel = 0;
  display_.qualityLevel = std::clamp(display_.qualityLevel, 0, display_.maxQualityLevel);
}

RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Of(World& world) {
  if (auto* s = world.GetSystem<RenderSystem>()) return *s;
  // During a frame this only warns; the system is still added, with the default display.
  if (world.InFrame())
    world.GetLog().Warning("RenderSystem installed during a frame; install it before the first frame");
  return world.AddSystem<RenderSystem>(world);
}

Rect RenderSystem::SafeArea() const {
  // An empty area is resolved on reading, so it follows later size changes without being scaled.
  if (display_.safeArea.IsEmpty())
    return Rect{0, 0, static_cast<float>(display_.width), static_cast<float>(display_.height)};
  return display_.safeArea;
}

void RenderSystem::ScaleSafeArea(int oldW, int oldH) {
  // Expects display_ to hold the new size already. Going from 1080 x 2340 to 540 x 1170 turns an
  // area of {0, 100, 1080, 2140} into {0, 50, 540, 1070}.
  if (display_.safeArea.IsEmpty() || oldW <= 0 || oldH <= 0) return;
  const float sx = static_cast<float>(display_.width) / static_cast<float>(oldW);
  const float sy = static_cast<float>(display_.height) / static_cast<float>(oldH);
  Rect& s = display_.safeArea;
  s = Rect{s.x * sx, s.y * sy, s.width * sx, s.height * sy};
}

void RenderSystem::SetResolution(int width, int height, bool fullScreen) {
  if (width < 1 || height < 1) {
    world_.GetLog().Error("SetResolution refused: " + std::to_string(width) + " x " + std::to_string(height));
    return;
  }
  const int oldW = display_.width;
  const int oldH = display_.height;
  display_.width = width;
  display_.height = height;
  display_.fullScreen = fullScreen;
  ScaleSafeArea(oldW, oldH);
  // Raised last, so handlers read the new size and safe area. A change of fullScreen alone raises
  // nothing.
  if (oldW != width || oldH != height) ResolutionChanged.Raise(width, height);
}

void RenderSystem::SetDisplay(const DisplayDef& display) {
  const int oldW = display_.width;
  const int oldH = display_.height;
  // The safe area is taken as given, not scaled, and a changed quality level does not raise
  // QualityLevelChanged.
  display_ = display;
  if (display_.width < 1) display_.width = 1;
  if (display_.height < 1) display_.height = 1;
  if (display_.maxQualityLevel < 0) display_.maxQualityLevel = 0;
  display_.qualityLevel = std::clamp(display_.qualityLevel, 0, display_.maxQualityLevel);
  if (oldW != display_.width || oldH != display_.height) ResolutionChanged.Raise(display_.width, display_.height);
}

void RenderSystem::SetQualityLevel(int level) {
  // With a maximum of 10, a request for 12 becomes 10 and is logged; if the level was already 10,
  // no event follows.
  const int clamped = std::clamp(level, 0, display_.maxQualityLevel);
  if (clamped != level)
    world_.GetLog().Warning("Quality level " + std::to_string(level) + " out of range; using " +
                            std::to_string(clamped));
  if (clamped == display_.qualityLevel) return;
  display_.qualityLevel = clamped;
  QualityLevelChanged.Raise(clamped);
}

int RenderSystem::TargetFrameRate() const { return world_.Time().targetFrameRate; }

// Zero and all negative rates become -1, the platform default.
void RenderSystem::SetTargetFrameRate(int fps) { world_.SetTargetFrameRate(fps <= 0 ? -1 : fps); }

double RenderSystem::FrameSeconds() const {
  if (frameTimeSource_) return frameTimeSource_();
  return static_cast<double>(world_.Time().unscaledDeltaTime);
}

float RenderSystem::FramesPerSecond() const {
  const double s = FrameSeconds();
  return s > 0 ? static_cast<float>(1.0 / s) : 0.0f;
}

Camera* RenderSystem::MainCamera() const {
  // With several main cameras the one enabled earliest wins; disabling and enabling it again moves
  // it to the end.
  for (Camera* c : cameras_)
    if (c->IsMainCamera()) return c;
  return nullptr;
}

std::shared_ptr<Material> RenderSystem::SharedMaterial(std::string_view name) {
  auto it = materials_.find(std::string(name));
  if (it != materials_.end()) return it->second;
  auto m = std::make_shared<Material>(std::string(name));
  // The map keeps its own reference, so a material and the values set on it outlast the renderers
  // using it.
  materials_.emplace(std::string(name), m);
  return m;
}

std::shared_ptr<const MaterialList> RenderSystem::SharedMaterialList(const std::vector<std::string>& names) {
  // A name's material stays the same for the render system's life, and so does a list of them.
  auto it = materialLists_.find(names);
  if (it != materialLists_.end()) return it->second;
  MaterialList list;
  list.reserve(names.size());
  for (const std::string& n : names) list.push_back(SharedMaterial(n));
  auto shared = std::make_shared<const MaterialList>(std::move(list));
  materialLists_.emplace(names, shared);
  return shared;
}

void RenderSystem::AddCameraDriver(CameraDriver* driver) {
  // Null and repeated drivers are ignored, so a driver runs once per frame. The pointer is not
  // owned.
  if (driver && std::find(drivers_.begin(), drivers_.end(), driver) == drivers_.end()) drivers_.push_back(driver);
}

void RenderSystem::RemoveCameraDriver(CameraDriver* driver) { std::erase(drivers_, driver); }

void RenderSystem::RegisterCamera(Camera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void RenderSystem::UnregisterCamera(Camera& camera) { std::erase(cameras_, &camera); }

void RenderSystem::RegisterRenderer(Renderer& renderer) { renderers_.emplace_back(&renderer); }

void RenderSystem::UnregisterRenderer(Renderer& renderer) {
  // Matches on the address held in the handle and removes every entry for that renderer.
  std::erase_if(renderers_, [&](const Handle<Renderer>& h) { return h.RawPointer() == &renderer; });
}

// Drivers go first because the visibility pass reads the camera poses they set.
void RenderSystem::OnCamera(World& world) {
  // A driver may remove itself while running; walk a copy.
  const std::vector<CameraDriver*> drivers = drivers_;
  // The check against the live list skips a driver that an earlier one removed; a driver added
  // meanwhile waits for the next frame.
  for (CameraDriver* d : drivers)
    if (std::find(drivers_.begin(), drivers_.end(), d) != drivers_.end()) d->DriveCameras(world);
  if (visibilityEnabled_) UpdateVisibility();
}

void RenderSystem::UpdateVisibility() {
  std::erase_if(renderers_, [](const Handle<Renderer>& h) { return h == nullptr; });
  // One view volume per camera for the whole pass; a renderer's last answer holds while the
  // volumes are the ones it was found under.
  bool sameViews = frusta_.size() == cameras_.size();
  // The volumes are compared by value in camera order, so a changed lens, aspect or clip distance
  // counts as much as movement.
  for (std::size_t i = 0; sameViews && i < cameras_.size(); ++i) sameViews = frusta_[i] == cameras_[i]->Frustum();
  if (!sameViews) {
    frusta_.clear();
    for (const Camera* c : cameras_) frusta_.push_back(c->Frustum());
    // Raising the counter outdates every cached answer at once. Zero is skipped on wrap-around, so
    // no renderer is ever stamped with view 0.
    if (++view_ == 0) view_ = 1;
  }
  // Handlers may enable renderers (new ones join at the end); walk by index over today's count.
  const std::size_t count = renderers_.size();
  // The second bound keeps the index in range when handlers called by SetVisible shrink the list.
  for (std::size_t i = 0; i < count && i < renderers_.size(); ++i) {
    Renderer* r = renderers_[i].Get();
    if (!r) continue;
    bool visible;
    // An override wins even for a disabled renderer and leaves the cached answer alone.
    if (r->VisibilityOverride()) {
      visible = *r->VisibilityOverride();
    } else {
      // Stays false for inactive renderers, and for all without an override when there are no
      // cameras.
      visible = false;
      if (r->IsActiveAndEnabled()) {
        const std::uint32_t pose = r->GetTransform().WorldVersion();
        // A change of the local bounds clears the bounds' version, so it is caught here too.
        if (r->culledView_ == view_ && r->culledPose_ == pose && r->boundsVersion_ == pose) {
          visible = r->culledVisible_;
        } else {
          const RenderBounds b = r->WorldBounds();
          for (const CameraFrustum& f : frusta_) {
            // One camera that sees the box is enough, so the search stops there.
            if (f.Sees(b)) {
              visible = true;
              break;
            }
          }
          r->culledView_ = view_;
          r->culledPose_ = pose;
          r->culledVisible_ = visible;
        }
      }
    }
    // Most renderers keep their visibility from frame to frame: no call for those.
    if (visible != r->IsVisible()) r->SetVisible(visible);
  }
}

}  // namespace engine
