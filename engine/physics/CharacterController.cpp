// The character mover: sub-stepped moves with push-out from solid colliders.
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

// Moves a capsule in short steps and after each one pushes it out of nearby solid colliders. Move
// gathers the candidates once, then alternates between writing the transform and resolving
// penetration, and ends by storing the touched sides and net displacement. Visiting the fields
// puts direction_ back to 1, so a stored direction has no effect.
void CharacterController::VisitFields(FieldVisitor& v) {
  CapsuleCollider::VisitFields(v);
  Field(v, "_skinWidth", skinWidth_);
  Field(v, "_stepOffset", stepOffset_);
  direction_ = 1;
}

CollisionFlags CharacterController::Move(Vector3 motion) {
  Transform& t = GetTransform();
  const Vector3 start = t.Position();
  std::uint8_t flags = kCollisionNone;
  PhysicsSystem& physics = PhysicsSystem::Of(GetWorld());
  const int myLayer = GetGameObject().Layer();
  const Collider* self = this;

  detail::WorldShape me;
  BuildShape(me);
  // Solid colliders near the whole move, found once.
  Bounds area = Bounds::FromMinMax(me.aabbMin, me.aabbMax);
  area.Encapsulate(me.aabbMin + motion);
  area.Encapsulate(me.aabbMax + motion);
  // The push-out test widens the radius by the skin, so the search box grows by as much.
  area.extents += Vector3{skinWidth_, skinWidth_, skinWidth_};
  std::vector<Collider*> near = physics.CollidersInBounds(area, Layers::kAll, QueryTriggers::Ignore);
  std::erase_if(near, [&](Collider* c) {
    return c == self || c->GetGameObject().GetComponentInParent<CharacterController>() == this ||
           !physics.LayersTouch(myLayer, c->GetGameObject().Layer());
  });

  const float length = motion.Magnitude();
  const float stepLength = std::max(0.05f, Radius() * 0.5f);
  // Radius 0.5 gives steps of at most 0.25, so a motion of length 1 takes four. Zero motion still
  // takes one, which resolves existing overlaps.
  const int steps = std::max(1, static_cast<int>(std::ceil(length / stepLength)));
  const Vector3 step = motion / static_cast<float>(steps);
  Vector3 position = start;
  for (int s = 0; s < steps; ++s) {
    position += step;
    t.SetPosition(position);
    for (int iteration = 0; iteration < 4 && !near.empty(); ++iteration) {
      // Rebuilding from the transform resets the radius; otherwise the skin would be added again
      // on each pass.
      BuildShape(me);
      me.radius += skinWidth_;
      bool pushed = false;
      for (Collider* other : near) {
        if (!other->IsInPhysics()) continue;
        detail::WorldShape them;
        other->BuildShape(them);
        Vector3 normal;
        float depth;
        if (!detail::Penetration(me, them, normal, depth) || depth <= 1e-6f) continue;
        position += normal * depth;
        t.SetPosition(position);
        // The shape follows the push at once, so the next collider in this pass is tested against
        // the corrected place.
        me.p0 += normal * depth;
        me.p1 += normal * depth;
        me.center += normal * depth;
        detail::ComputeAabb(me);
        // The normal points towards the capsule: above 0.7 means a surface tilted less than about
        // 45 degrees from level.
        if (normal.y > 0.7f) {
          flags |= kCollisionBelow;
        } else if (normal.y < -0.7f) {
          flags |= kCollisionAbove;
        } else {
          flags |= kCollisionSides;
        }
        pushed = true;
      }
      if (!pushed) break;
    }
  }
  flags_ = static_cast<CollisionFlags>(flags);
  lastMotion_ = position - start;
  return flags_;
}

}  // namespace engine
