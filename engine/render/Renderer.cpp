/*
 * Keeps a renderer's world bounds, material slots and visibility state, and tells listeners when
 * visibility changes. World bounds are computed on demand and cached against the transform's
 * version. Material lists are immutable and shared between copies, so a slot change builds a new
 * list and swaps the pointer. Awake turns the content's material names into a list where none was
 * set, then registers with the render system; OnDestroy unregisters.
 */
#include "engine/render/Renderer.h"

#include <cmath>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// Leaves out instanced_, so a clone treats the source's own material copies as shared ones and
// GetMaterial copies them again before handing them out. Event handlers, the bounds cache and
// visibility also start fresh.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      localBounds_(other.localBounds_),
      materialNames_(other.materialNames_),
      shared_(other.shared_),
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
  // Absolute scale keeps the extents positive under mirroring: extents (1, 2, 1) at scale (-3, 1,
  // 1) give (3, 2, 1).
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
  // With a quarter turn about z, r00 is 0, r01 is -1 and r10 is 1, so extents (3, 1, 1) become (1,
  // 3, 1). Without the absolute values, opposite signs would cancel and shrink the box.
  return RenderBounds{c,
                      {std::fabs(r00) * e.x + std::fabs(r01) * e.y + std::fabs(r02) * e.z,
                       std::fabs(r10) * e.x + std::fabs(r11) * e.y + std::fabs(r12) * e.z,
                       std::fabs(r20) * e.x + std::fabs(r21) * e.y + std::fabs(r22) * e.z}};
}

namespace {
// What a renderer without materials or names hands out.
const MaterialList kNoMaterials;
const std::vector<std::string> kNoNames;
}  // namespace

const MaterialList& Renderer::SharedMaterials() const { return shared_ ? *shared_ : kNoMaterials; }

const std::vector<std::string>& Renderer::MaterialNames() const { return materialNames_ ? *materialNames_ : kNoNames; }

void Renderer::SetSharedMaterials(MaterialList materials) {
  // An empty list is stored as null, which lets a later Awake fill it from the names.
  shared_ = materials.empty() ? nullptr : std::make_shared<const MaterialList>(std::move(materials));
  instanced_.clear();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  MaterialList list = SharedMaterials();
  if (list.empty()) {
    list.push_back(std::move(material));
  } else {
    list[0] = std::move(material);
    // Slot 0 now holds a shared asset; a flag left at 1 would make GetMaterial hand it out for
    // editing as if it were a private copy.
    if (!instanced_.empty()) instanced_[0] = 0;
  }
  shared_ = std::make_shared<const MaterialList>(std::move(list));
}

Material& Renderer::GetMaterial(std::size_t index) {
  if (index < instanced_.size() && instanced_[index]) return *(*shared_)[index];
  MaterialList list = SharedMaterials();
  // Asking for slot 2 of a one-slot list grows it to three: slot 1 stays null and slot 2 gets a
  // new material named "Default (Instance)".
  if (index >= list.size()) list.resize(index + 1);
  const std::shared_ptr<Material>& src = list[index];
  auto copy = src ? std::make_shared<Material>(*src) : std::make_shared<Material>();
  copy->SetName((src ? src->Name() : std::string("Default")) + " (Instance)");
  list[index] = std::move(copy);
  if (instanced_.size() < list.size()) instanced_.resize(list.size(), 0);
  instanced_[index] = 1;
  shared_ = std::make_shared<const MaterialList>(std::move(list));
  return *(*shared_)[index];
}

void Renderer::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  Field(v, "_boundsCenter", localBounds_.center);
  Field(v, "_boundsExtents", localBounds_.extents);
  boundsVersion_ = 0;
  std::vector<std::string> names = MaterialNames();
  Field(v, "_materials", names);
  // Replaced only when the visitor changed the names, so a visit that merely reads keeps the list
  // shared with other copies.
  if (names != MaterialNames())
    materialNames_ = names.empty() ? nullptr : std::make_shared<const std::vector<std::string>>(std::move(names));
}

void Renderer::Awake() {
  RenderSystem& rs = RenderSystem::Of(GetWorld());
  if (MaterialCount() == 0 && materialNames_) {
    shared_ = rs.SharedMaterialList(*materialNames_);
    instanced_.clear();
  }
  rs.RegisterRenderer(*this);
}

void Renderer::OnDestroy() {
  if (auto* rs = GetWorld().GetSystem<RenderSystem>()) rs->UnregisterRenderer(*this);
}

void Renderer::SetVisible(bool visible) {
  if (visible == visible_) return;
  // Stored before anyone is told, so a handler that sets the same value again returns at once.
  visible_ = visible;
  World& world = GetWorld();
  try {
    (visible ? BecameVisible : BecameInvisible).Raise();
  } catch (const std::exception& e) {
    world.GetLog().Exception(std::string(TypeName()) + " visibility handler: " + e.what());
  }
  const Handle<GameObject> owner(&GetGameObject());
  for (auto* receiver : GetGameObject().GetComponents<VisibilityReceiver>()) {
    // A receiver may destroy the object; this check ends the loop before the next receiver is
    // touched.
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
