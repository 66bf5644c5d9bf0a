/*
 * Answers layout, sorting and camera questions for a canvas by walking up the transform tree on
 * each call, so a moved or reparented canvas needs no refresh. Sync combines the screen size and
 * the root's scaler factor into the root's transform; it runs on enable, on a mode change and on
 * each resolution change while enabled. The canvas group queries share one upward walk, which
 * either the query or a group can end early.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ComponentLookup.h"

namespace engine {

// Copies the settings only. The connection and the cached render system start empty, so the copy
// subscribes in its own OnEnable and looks up its own world's system.
Canvas::Canvas(const Canvas& other)
    : Component(other),
      mode_(other.mode_),
      sortingOrder_(other.sortingOrder_),
      overrideSorting_(other.overrideSorting_),
      worldCamera_(other.worldCamera_) {}

RenderMode Canvas::GetRenderMode() const { return mode_; }

void Canvas::SetRenderMode(RenderMode mode) {
  mode_ = mode;
  // An inactive object is left alone here, since OnEnable places it later. Switching to world
  // space keeps the last transform, as Sync then returns early.
  if (GetGameObject().ActiveInHierarchy()) Sync();
}

Canvas* Canvas::ParentCanvas() const {
  // Starts at the parent, so a canvas never finds itself. Disabled canvases still count as
  // parents.
  for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
    if (Canvas* c = ui_detail::FindExact<Canvas>(t->GetGameObject())) return c;
  return nullptr;
}

Canvas* Canvas::RootCanvas() const {
  const Canvas* root = this;
  for (Canvas* c = ParentCanvas(); c; c = c->ParentCanvas()) root = c;
  return const_cast<Canvas*>(root);
}

int Canvas::EffectiveSortingOrder() const {
  const Canvas* c = this;
  // A canvas of order 5 without override, under a parent that overrides with 3, yields 3.
  while (!c->overrideSorting_) {
    const Canvas* parent = c->ParentCanvas();
    if (!parent) break;
    c = parent;
  }
  return c->sortingOrder_;
}

bool Canvas::IsScreenSpace() const { return RootCanvas()->mode_ != RenderMode::WorldSpace; }

float Canvas::ScaleFactor() const {
  const Canvas* root = RootCanvas();
  if (root->mode_ == RenderMode::WorldSpace) return 1;
  const CanvasScaler* scaler = ui_detail::FindExact<CanvasScaler>(root->GetGameObject());
  if (!scaler || !scaler->IsEnabled()) return 1;
  const float f = scaler->ScaleFactorFor(ScreenSize());
  // A zero, negative or NaN factor becomes 1, which keeps Sync from collapsing or mirroring the
  // tree.
  return f > 0 ? f : 1;
}

Camera* Canvas::EventCamera() const {
  const Canvas* root = RootCanvas();
  if (root->mode_ != RenderMode::WorldSpace) return nullptr;
  if (Camera* c = root->worldCamera_.Get()) return c;
  return Camera::Main(GetWorld());
}

bool Canvas::IsShown() const {
  for (const Canvas* c = this; c; c = c->ParentCanvas())
    if (!c->IsActiveAndEnabled()) return false;
  return true;
}

Vector2 Canvas::ScreenSize() const {
  if (!render_) render_ = &RenderSystem::Of(GetWorld());
  return render_->ScreenSize();
}

void Canvas::Sync() {
  // Nested canvases follow their root's transform, and world-space ones keep their own.
  if (!IsRootCanvas() || mode_ == RenderMode::WorldSpace) return;
  const Vector2 screen = ScreenSize();
  const float scale = ScaleFactor();
  Transform& t = GetTransform();
  // On a 1920 x 1080 screen with scale 2 the root sits at (960, 540) and one canvas unit spans two
  // pixels.
  t.SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
  t.SetRotation(Quaternion::Identity());
  t.SetLocalScale({scale, scale, scale});
}

void Canvas::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  Field(v, "_renderMode", mode_);
  Field(v, "_sortingOrder", sortingOrder_);
  Field(v, "_overrideSorting", overrideSorting_);
  Field(v, "_worldCamera", worldCamera_);
}

void Canvas::OnEnable() {
  Sync();
  resolutionChanged_ = RenderSystem::Of(GetWorld()).ResolutionChanged.Add(*this, [this](int, int) { Sync(); });
}

void Canvas::OnDisable() { resolutionChanged_.Disconnect(); }

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
  if (mode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
  // The logarithms below need positive ratios, so an empty screen or reference gives 1.
  if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  // Blending in log space makes opposite ratios cancel: width ratio 2 and height ratio 0.5 give
  // logs 1 and -1, so match 0.5 yields 2^0 = 1, where a plain average would give 1.25.
  const float logW = std::log2(screen.x / referenceResolution_.x);
  const float logH = std::log2(screen.y / referenceResolution_.y);
  const float m = match_ < 0 ? 0 : (match_ > 1 ? 1 : match_);
  return std::exp2(logW + (logH - logW) * m);
}

void CanvasScaler::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  Field(v, "_scaleMode", mode_);
  Field(v, "_scaleFactor", scaleFactor_);
  Field(v, "_referenceResolution", referenceResolution_);
  Field(v, "_matchWidthOrHeight", match_);
}

namespace {
// Visits the enabled groups over `go`, nearest first, until one ignores its parents.
template <class Fn>
void ForEachGroup(const GameObject& go, Fn&& fn) {
  for (const Transform* t = &go.GetTransform(); t; t = t->Parent()) {
    bool stop = false;
    for (const auto& c : t->GetGameObject().Components()) {
      if (c->TypeName() != CanvasGroup::kTypeName || !c->IsAlive() || !c->IsEnabled()) continue;
      const auto* g = static_cast<const CanvasGroup*>(c.get());
      if (!fn(*g)) return;
      // Only noted here, so that other groups on the same object still count before the walk ends.
      stop = stop || g->IgnoreParentGroups();
    }
    if (stop) return;
  }
}
}  // namespace

bool CanvasGroup::AllowsRaycast(const GameObject& go) {
  bool allowed = true;
  // The assignment is intended: it stores the group's answer and returns it, so the first group
  // that says no ends the walk.
  ForEachGroup(go, [&](const CanvasGroup& g) { return allowed = g.BlocksRaycasts(); });
  return allowed;
}

bool CanvasGroup::AllowsInteraction(const GameObject& go) {
  bool allowed = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { return allowed = g.Interactable(); });
  return allowed;
}

float CanvasGroup::CombinedAlpha(const GameObject& go) {
  float a = 1;
  // Returns true throughout because each group contributes: two groups of 0.5 give 0.25.
  ForEachGroup(go, [&](const CanvasGroup& g) {
    a *= g.Alpha();
    return true;
  });
  return a;
}

void CanvasGroup::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  Field(v, "_alpha", alpha_);
  Field(v, "_interactable", interactable_);
  Field(v, "_blocksRaycasts", blocksRaycasts_);
  Field(v, "_ignoreParentGroups", ignoreParentGroups_);
}

}  // namespace engine
