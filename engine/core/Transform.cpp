/*
 * Keeps a tree of poses in which each object's world position, rotation and scale are cached and
 * derived from its parent's on demand. A change marks the object and its subtree dirty, and the
 * next world read runs Recompute, which refreshes the ancestors first, so a clean object has clean
 * ancestors. World setters convert into the parent's space and store local values. Reparenting
 * goes through the World, which keeps scene roots and activation in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

bool Unrotated(Quaternion q) { return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 1.0f; }
bool Unscaled(Vector3 s) { return s.x == 1.0f && s.y == 1.0f && s.z == 1.0f; }

}  // namespace

void Transform::MarkSubtree() {
  // A marked object's subtree is marked: the walk stops there.
  dirty_ = true;
  // Reached only when the object was clean, so several changes between two reads raise the count
  // once. The wrap skips 0, which WorldVersion promises never to return.
  if (++version_ == 0) version_ = 1;
  for (Transform* child : children_)
    if (!child->dirty_) child->MarkSubtree();
}

void Transform::Recompute() const {
  // The same steps as composing the levels at each read: most objects are neither rotated nor
  // scaled against their parent, and those steps are skipped there.
  if (!parent_) {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
    exact_ = true;
  } else {
    const Transform& p = *parent_;
    // The parent's cached fields are read directly below, so they must be brought up to date here.
    p.Refresh();
    worldPosition_ = p.TransformPoint(localPosition_);
    const bool unrotated = Unrotated(localRotation_);
    worldRotation_ = unrotated ? p.worldRotation_ : p.worldRotation_ * localRotation_;
    worldScale_ = Unscaled(localScale_) ? p.worldScale_ : Vector3::Scale(p.worldScale_, localScale_);
    // A rotation below a non-uniform scale cannot be folded into one scale and one rotation. With
    // parent scale (2, 1, 1) and a child turned so that x becomes y, the point (1, 0, 0) lands at
    // (0, 1, 0), but the folded pose would give (0, 2, 0).
    exact_ = p.exact_ && (p.uniform_ || unrotated);
  }
  rotated_ = !Unrotated(worldRotation_);
  scaled_ = !Unscaled(worldScale_);
  uniform_ = worldScale_.x == worldScale_.y && worldScale_.y == worldScale_.z;
  dirty_ = false;
}

// Applies this level's scale, rotation and position in that order, then hands the result to the
// parent, which uses its cached pose again as soon as that is exact.
Vector3 Transform::ComposedPoint(Vector3 local) const {
  Vector3 inParent = local;
  if (!Unscaled(localScale_)) inParent = Vector3::Scale(localScale_, inParent);
  if (!Unrotated(localRotation_)) inParent = localRotation_ * inParent;
  inParent = localPosition_ + inParent;
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  Refresh();
  // Undoes TransformPoint in reverse: position, rotation, scale. An axis with scale 0 has no
  // inverse and gives 0 instead of infinity.
  if (exact_) {
    Vector3 v = world - worldPosition_;
    if (rotated_) v = Quaternion::Inverse(worldRotation_) * v;
    if (!scaled_) return v;
    return {div(v.x, worldScale_.x), div(v.y, worldScale_.y), div(v.z, worldScale_.z)};
  }
  const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vector3 v = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
  return {div(v.x, localScale_.x), div(v.y, localScale_.y), div(v.z, localScale_.z)};
}

void Transform::SetRotation(Quaternion world) {
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->Rotation()) * world : world);
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
  const Vector3 dir = worldPoint - Position();
  // A target at the object's own position gives no direction, so the rotation is left alone.
  if (dir.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
  const Quaternion q = Quaternion::AngleAxis(degrees, axis);
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * Rotation());
  }
}

void Transform::Rotate(Vector3 e, Space space) {
  const Quaternion q = Quaternion::Euler(e);
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * Rotation());
  }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  const Quaternion q = Quaternion::AngleAxis(degrees, axis);
  SetPosition(point + q * (Position() - point));
  SetRotation(q * Rotation());
}

void Transform::Translate(Vector3 delta, Space space) {
  // TransformDirection rotates without scaling, so a Self move of (0, 0, 1) covers one world unit
  // even on an object of scale 2.
  SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Read before Reparent, because afterwards the same calls would answer relative to the new
  // parent.
  const Vector3 pos = Position();
  const Quaternion rot = Rotation();
  const Vector3 scale = LossyScale();
  owner_->GetWorld().Reparent(*this, parent);
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    const Vector3 ps = parent_ ? parent_->LossyScale() : Vector3::One();
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    // World scale 2 under a parent of scale 4 becomes local scale 0.5. A parent axis of scale 0
    // gives 0.
    SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
  }
}

std::size_t Transform::GetSiblingIndex() const {
  if (!parent_) {
    const SceneInfo* s = owner_->GetWorld().GetScene(owner_->Scene());
    if (!s) return 0;
    auto it = std::find(s->roots.begin(), s->roots.end(), owner_);
    return static_cast<std::size_t>(it - s->roots.begin());
  }
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<std::size_t>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
  if (!parent_) return;  // root order is load order
  auto& list = parent_->children_;
  list.erase(std::find(list.begin(), list.end(), this));
  // The index counts the list without this object: moving A to 1 in A, B, C gives B, A, C.
  // Clamping lets SetAsLastSibling pass the full size.
  index = std::min(index, list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->children_.size());
}

Transform* Transform::Find(std::string_view childName) const {
  // A path "A/B" walks down by names.
  const auto slash = childName.find('/');
  const std::string_view head = childName.substr(0, slash);
  for (Transform* c : children_) {
    if (c->owner_->Name() != head) continue;
    if (slash == std::string_view::npos) return c;
    // Siblings may share a name, so when the rest of the path fails under this child the loop goes
    // on to the next one with that name.
    if (Transform* deeper = c->Find(childName.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

}  // namespace engine
