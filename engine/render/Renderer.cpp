#include "engine/render/Renderer.h"

#include <cmath>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Renderer::Renderer(const Renderer& other)
    : Component(other),
      localBounds_(other.localBounds_),
      materialNames_(other.materialNames_),
      shared_(other.shared_),
      instanced_(other.shared_.size(), false),
      override_(other.override_) {}

RenderBounds Renderer::WorldBounds() const {
  const std::uint32_t version = GetTransform().WorldVersion();
  if (boundsVersion_ != version) {
    worldBounds_ = ComputeWorldBounds();
    boundsVersion_ = version;
  }
  return worldBounds_;
}

RenderBounds Renderer::ComputeWorldBounds() const {
  const Transform& t = GetTransform();
  const Vector3 s = t.LossyScale();
  const Vector3 c = t.TransformPoint(localBounds_.center);
  const Vector3 e{localBounds_.extents.x * std::fabs(s.x), localBounds_.extents.y * std::fabs(s.y),
                  localBounds_.extents.z * std::fabs(s.z)};
  const Quaternion q = t.Rotation();
  if (q.x == 0 && q.y == 0 && q.z == 0) return RenderBounds{c, e};
  // Extents of the rotated box along the world axes: |R| e, R from the unit quaternion.
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  const float r00 = 1 - 2 * (yy + zz), r01 = 2 * (xy - wz), r02 = 2 * (xz + wy);
  const float r10 = 2 * (xy + wz), r11 = 1 - 2 * (xx + zz), r12 = 2 * (yz - wx);
  const float r20 = 2 * (xz - wy), r21 = 2 * (yz + wx), r22 = 1 - 2 * (xx + yy);
  return RenderBounds{c,
                      {std::fabs(r00) * e.x + std::fabs(r01) * e.y + std::fabs(r02) * e.z,
                       std::fabs(r10) * e.x + std::fabs(r11) * e.y + std::fabs(r12) * e.z,
                       std::fabs(r20) * e.x + std::fabs(r21) * e.y + std::fabs(r22) * e.z}};
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  shared_ = std::move(materials);
  instanced_.assign(shared_.size(), false);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (shared_.empty()) {
    shared_.push_back(std::move(material));
    instanced_.push_back(false);
  } else {
    shared_[0] = std::move(material);
    instanced_[0] = false;
  }
}

Material& Renderer::GetMaterial(std::size_t index) {
  if (index >= shared_.size()) {
    shared_.resize(index + 1);
    instanced_.resize(index + 1, false);
  }
  if (!instanced_[index]) {
    const std::shared_ptr<Material>& src = shared_[index];
    auto copy = src ? std::make_shared<Material>(*src) : std::make_shared<Material>();
    copy->SetName((src ? src->Name() : std::string("Default")) + " (Instance)");
    shared_[index] = std::move(copy);
    instanced_[index] = true;
  }
  return *shared_[index];
}

void Renderer::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  Field(v, "_boundsCenter", localBounds_.center);
  Field(v, "_boundsExtents", localBounds_.extents);
  boundsVersion_ = 0;
  Field(v, "_materials", materialNames_);
}

void Renderer::Awake() {
  RenderSystem& rs = RenderSystem::Of(GetWorld());
  if (shared_.empty() && !materialNames_.empty()) {
    std::vector<std::shared_ptr<Material>> mats;
    mats.reserve(materialNames_.size());
    for (const std::string& n : materialNames_) mats.push_back(rs.SharedMaterial(n));
    SetSharedMaterials(std::move(mats));
  }
  rs.RegisterRenderer(*this);
}

void Renderer::OnDestroy() {
  if (auto* rs = GetWorld().GetSystem<RenderSystem>()) rs->UnregisterRenderer(*this);
}

void Renderer::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  World& world = GetWorld();
  try {
    (visible ? BecameVisible : BecameInvisible).Raise();
  } catch (const std::exception& e) {
    world.GetLog().Exception(std::string(TypeName()) + " visibility handler: " + e.what());
  }
  const Handle<GameObject> owner(&GetGameObject());
  for (auto* receiver : GetGameObject().GetComponents<VisibilityReceiver>()) {
    if (!owner) return;
    auto* c = dynamic_cast<Component*>(receiver);
    if (!c || !c->IsActiveAndEnabled()) continue;
    try {
      if (visible) {
        receiver->OnBecameVisible();
      } else {
        receiver->OnBecameInvisible();
      }
    } catch (const std::exception& e) {
      world.GetLog().Exception(std::string(c->TypeName()) + ".OnBecame" + (visible ? "Visible: " : "Invisible: ") +
                               e.what());
    }
  }
}

}  // namespace engine
