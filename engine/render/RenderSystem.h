// Per-world render state: the screen, quality level, frame rate, frame timing, cameras, visibility.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Rect.h"

namespace engine {

class Renderer;
class World;

/// The device's display. A safe area left empty means the whole screen.
struct DisplayDef {
  int width = 1080;   ///< pixels
  int height = 2340;  ///< pixels
  float dpi = 440;    ///< 0 when the device does not report it
  Rect safeArea{};    ///< pixels, origin bottom-left
  bool fullScreen = true;
  int qualityLevel = 10;  ///< start level
  int maxQualityLevel = 10;
};

/// Moves cameras before the visibility pass of a frame (the virtual-camera rig is one).
class CameraDriver {
 public:
  virtual ~CameraDriver() = default;
  virtual void DriveCameras(World& world) = 0;
};

/// Joins the frame in the camera phase: camera drivers run, then visibility is updated and
/// became-visible / became-invisible are raised once per change. Install it before the first frame
/// (Of() adds it on first use; adding systems from inside another system's hook is not allowed).
class RenderSystem final : public EngineSystem {
 public:
  explicit RenderSystem(World& world, DisplayDef display = {});
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  /// The world's render system, added on first use.
  static RenderSystem& Of(World& world);

  // ---- screen ---------------------------------------------------------------------------
  [[nodiscard]] int ScreenWidth() const { return display_.width; }
  [[nodiscard]] int ScreenHeight() const { return display_.height; }
  [[nodiscard]] Vector2 ScreenSize() const {
    return {static_cast<float>(display_.width), static_cast<float>(display_.height)};
  }
  [[nodiscard]] float Dpi() const { return display_.dpi; }
  /// The part of the screen not covered by notches and rounded corners, in pixels.
  [[nodiscard]] Rect SafeArea() const;
  [[nodiscard]] bool IsFullScreen() const { return display_.fullScreen; }
  /// Sets the rendering resolution. The safe area scales with it. Sizes below 1 are refused
  /// (logged). Raises ResolutionChanged when the size changed.
  void SetResolution(int width, int height, bool fullScreen);
  /// Replaces the whole display (a device, or a test's screen). Raises ResolutionChanged when the
  /// size changed.
  void SetDisplay(const DisplayDef& display);
  Event<int, int> ResolutionChanged;

  // ---- quality and frame rate -----------------------------------------------------------
  [[nodiscard]] int QualityLevel() const { return display_.qualityLevel; }
  /// Clamped to [0, maxQualityLevel] (logged when out of range).
  void SetQualityLevel(int level);
  [[nodiscard]] int MaxQualityLevel() const { return display_.maxQualityLevel; }
  Event<int> QualityLevelChanged;
  [[nodiscard]] int VSyncCount() const { return vSyncCount_; }
  void SetVSyncCount(int count) { vSyncCount_ = count < 0 ? 0 : count; }
  /// Frames per second the loop is paced to; -1 = platform default.
  [[nodiscard]] int TargetFrameRate() const;
  void SetTargetFrameRate(int fps);

  // ---- frame timing ---------------------------------------------------------------------
  /// Real duration of the current frame in seconds: the world's unscaled frame delta, unless a
  /// source was set (a device model in tests).
  [[nodiscard]] double FrameSeconds() const;
  /// 1 / FrameSeconds(); 0 when the frame took no time.
  [[nodiscard]] float FramesPerSecond() const;
  /// Null restores the world's clock.
  void SetFrameTimeSource(std::function<double()> source) { frameTimeSource_ = std::move(source); }

  // ---- cameras and renderers ------------------------------------------------------------
  /// Enabled cameras on active objects, in the order they were enabled.
  [[nodiscard]] const std::vector<Camera*>& Cameras() const { return cameras_; }
  /// The first enabled camera marked main; null when none.
  [[nodiscard]] Camera* MainCamera() const;
  /// The shared material of a name, made on first request.
  [[nodiscard]] std::shared_ptr<Material> SharedMaterial(std::string_view name);
  /// The shared materials of the names, in their order: one list for each set of names, which
  /// every renderer made with those names shares.
  [[nodiscard]] std::shared_ptr<const MaterialList> SharedMaterialList(const std::vector<std::string>& names);
  /// Drivers run in the order added; the driver must outlive its registration.
  void AddCameraDriver(CameraDriver* driver);
  void RemoveCameraDriver(CameraDriver* driver);
  /// Off: visibility is not computed (renderers keep their last state).
  void SetVisibilityEnabled(bool on) { visibilityEnabled_ = on; }
  [[nodiscard]] std::size_t RendererCount() const { return renderers_.size(); }
  /// The renderers registered, in the order they came (a handle reads null once its renderer is gone).
  [[nodiscard]] const std::vector<Handle<Renderer>>& Renderers() const { return renderers_; }

  void OnCamera(World& world) override;

  // Registration, called by the components themselves.
  void RegisterCamera(Camera& camera);
  void UnregisterCamera(Camera& camera);
  void RegisterRenderer(Renderer& renderer);
  void UnregisterRenderer(Renderer& renderer);

 private:
  void UpdateVisibility();
  void ScaleSafeArea(int oldW, int oldH);

  World& world_;
  DisplayDef display_;
  int vSyncCount_ = 1;
  std::function<double()> frameTimeSource_;
  std::vector<Camera*> cameras_;
  std::vector<CameraFrustum> frusta_;
  std::uint32_t view_ = 1;  ///< counts changes of frusta_ (any camera moved, turned or came or went)
  std::vector<Handle<Renderer>> renderers_;
  std::vector<CameraDriver*> drivers_;
  std::unordered_map<std::string, std::shared_ptr<Material>> materials_;
  std::map<std::vector<std::string>, std::shared_ptr<const MaterialList>> materialLists_;
  bool visibilityEnabled_ = true;
};

}  // namespace engine
