#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Most objects are neither rotated nor scaled against their parent: those steps are skipped
  // there (they would give the same point), which keeps the world poses of deep trees cheap.
  Vector3 inParent = local;
  if (localScale_.x != 1.0f || localScale_.y != 1.0f || localScale_.z != 1.0f)
    inParent = Vector3::Scale(localScale_, inParent);
  if (localRotation_.x != 0.0f || localRotation_.y != 0.0f || localRotation_.z != 0.0f || localRotation_.w != 1.0f)
    inParent = localRotation_ * inParent;
  inParent = localPosition_ + inParent;
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vector3 v = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
  auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {div(v.x, localScale_.x), div(v.y, localScale_.y), div(v.z, localScale_.z)};
}

Vector3 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 world) { localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world; }

Quaternion Transform::Rotation() const {
  if (!parent_) return localRotation_;
  const bool unrotated =
      localRotation_.x == 0.0f && localRotation_.y == 0.0f && localRotation_.z == 0.0f && localRotation_.w == 1.0f;
  return unrotated ? parent_->Rotation() : parent_->Rotation() * localRotation_;
}

void Transform::SetRotation(Quaternion world) {
  localRotation_ = parent_ ? Quaternion::Inverse(parent_->Rotation()) * world : world;
}

Vector3 Transform::LossyScale() const {
  if (!parent_) return localScale_;
  const bool unscaled = localScale_.x == 1.0f && localScale_.y == 1.0f && localScale_.z == 1.0f;
  return unscaled ? parent_->LossyScale() : Vector3::Scale(parent_->LossyScale(), localScale_);
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
  const Vector3 dir = worldPoint - Position();
  if (dir.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
  const Quaternion q = Quaternion::AngleAxis(degrees, axis);
  if (space == Space::Self) {
    localRotation_ = localRotation_ * q;
  } else {
    SetRotation(q * Rotation());
  }
}

void Transform::Rotate(Vector3 e, Space space) {
  const Quaternion q = Quaternion::Euler(e);
  if (space == Space::Self) {
    localRotation_ = localRotation_ * q;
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
  SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  const Vector3 pos = Position();
  const Quaternion rot = Rotation();
  const Vector3 scale = LossyScale();
  owner_->GetWorld().Reparent(*this, parent);
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    const Vector3 ps = parent_ ? parent_->LossyScale() : Vector3::One();
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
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
