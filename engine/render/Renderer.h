// Base of everything drawn in the world: enabled state, materials, bounds and visibility.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Material.h"
#include "engine/render/RenderBounds.h"

namespace engine {

/// Implemented by components that want to hear when a renderer on their object comes into or
/// goes out of every camera's view (called only while the component is active and enabled).
class VisibilityReceiver {
 public:
  virtual ~VisibilityReceiver() = default;
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
};

/// A renderer is visible while it is enabled on an active object and its bounds reach into the
/// view of an enabled camera (or while a test forces it). Visibility is updated in the camera
/// phase; BecameVisible / BecameInvisible are raised once per change.
class Renderer : public Component {
 public:
  [[nodiscard]] bool IsVisible() const { return visible_; }
  Event<> BecameVisible;
  Event<> BecameInvisible;
  /// Forces the visibility (scripted tests); nullopt returns to the camera test.
  void SetVisibilityOverride(std::optional<bool> visible) { override_ = visible; }
  [[nodiscard]] const std::optional<bool>& VisibilityOverride() const { return override_; }

  /// Bounds in the object's local space; the world box follows position and scale.
  [[nodiscard]] RenderBounds LocalBounds() const { return localBounds_; }
  void SetLocalBounds(RenderBounds b) {
    localBounds_ = b;
    boundsVersion_ = 0;
  }
  /// Kept until the world pose or the local bounds change.
  [[nodiscard]] RenderBounds WorldBounds() const;

  /// Shared materials are the assets; editing one changes every renderer using it.
  [[nodiscard]] const MaterialList& SharedMaterials() const;
  void SetSharedMaterials(MaterialList materials);
  [[nodiscard]] std::shared_ptr<Material> SharedMaterial() const {
    return MaterialCount() == 0 ? nullptr : (*shared_)[0];
  }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  /// This renderer's own copy of slot `index`, made from the shared material on first use (an
  /// empty material when the slot is missing).
  [[nodiscard]] Material& GetMaterial(std::size_t index = 0);
  [[nodiscard]] std::size_t MaterialCount() const { return shared_ ? shared_->size() : 0; }
  /// The material names the content gave (resolved into shared materials when created).
  [[nodiscard]] const std::vector<std::string>& MaterialNames() const;

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  /// Called by the render system's visibility pass.
  void SetVisible(bool visible);

 protected:
  Renderer() = default;
  Renderer(const Renderer& other);

 private:
  [[nodiscard]] RenderBounds ComputeWorldBounds() const;

  RenderBounds localBounds_{};
  mutable RenderBounds worldBounds_{};
  mutable std::uint32_t boundsVersion_ = 0;  ///< the transform's world version of worldBounds_ (0: none)
  // The copies of a renderer (a template's clones, a pool's copies) share its name list and its
  // material list; a change of a slot gives the renderer a list of its own.
  std::shared_ptr<const std::vector<std::string>> materialNames_;
  std::shared_ptr<const MaterialList> shared_;
  std::vector<std::uint8_t> instanced_;  ///< per slot, 1 for this renderer's own copy (empty: none)
  std::optional<bool> override_;
  bool visible_ = false;
  // The visibility pass's last answer for this renderer: kept while the views, the world pose
  // and the local bounds are the same (most of a level stands still under a still camera).
  friend class RenderSystem;
  std::uint32_t culledPose_ = 0;  ///< the world version the answer was found for (0: none)
  std::uint32_t culledView_ = 0;  ///< the render system's view count it was found under
  bool culledVisible_ = false;
};

}  // namespace engine
