// A group over a UI subtree: alpha, interactable and raycast blocking for everything below it.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

/// Enabled groups on an element's object and its ancestors combine (an ignoreParentGroups group
/// stops the walk above it): alpha multiplies; interactable and blocksRaycasts must all be on.
class CanvasGroup final : public Component {
  ENGINE_COMPONENT(CanvasGroup, "Engine.UI.CanvasGroup")

 public:
  [[nodiscard]] float Alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
  [[nodiscard]] bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  [[nodiscard]] bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
  [[nodiscard]] bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

  /// False when a group over `go` (its own included) does not block raycasts.
  [[nodiscard]] static bool AllowsRaycast(const GameObject& go);
  /// False when a group over `go` is not interactable.
  [[nodiscard]] static bool AllowsInteraction(const GameObject& go);
  /// Product of the alphas of the groups over `go`.
  [[nodiscard]] static float CombinedAlpha(const GameObject& go);

  void VisitFields(FieldVisitor& v) override;

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
