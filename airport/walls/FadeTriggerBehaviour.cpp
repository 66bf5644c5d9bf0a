/*
 * Turns the line of sight between an object and the camera into fade requests, frame by frame. One
 * ray finds a blocking wall, a sphere around that wall gathers its neighbours, and each is asked
 * to fade. Requests repeat while the view is blocked; the walls themselves ignore the surplus.
 */
#include "airport/walls/FadeTriggerBehaviour.h"

#include <span>

#include "airport/walls/FadeWallBehaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace airport {

void FadeTriggerBehaviour::Awake() { _cam = engine::Camera::Main(GetWorld()); }

void FadeTriggerBehaviour::Update() {
  const engine::Camera* cam = _cam.Get();
  if (cam == nullptr) return;
  engine::PhysicsSystem& physics = engine::PhysicsSystem::Of(GetWorld());
  const engine::Vector3 origin = GetTransform().Position() + engine::Vector3{0, RayHeight, 0};
  // The ray runs parallel to the view axis, not to the camera's position, so its direction is the
  // same wherever the object stands.
  const engine::Vector3 toCamera = cam->GetTransform().Forward() * -1.0f;
  const auto hit = physics.Raycast(origin, toCamera, std::numeric_limits<float>::infinity(), _targetLayer.value);
  if (!hit || hit->collider == nullptr) return;
  const engine::Vector3 wall = hit->collider->GetTransform().Position();
  const int found = physics.OverlapSphere(wall, WallRadius, std::span<engine::Collider*>(results), _targetLayer.value);
  // The array is kept between frames, so only the first `found` entries belong to this query.
  for (int i = 0; i < found; ++i)
    if (engine::Collider* c = results[static_cast<std::size_t>(i)])
      if (auto* fade = c->GetGameObject().GetComponent<FadeWallBehaviour>()) fade->Fade();
}

void FadeTriggerBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  engine::Field(v, "_targetLayer", _targetLayer);
}

}  // namespace airport
