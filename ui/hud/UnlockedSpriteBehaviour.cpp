/*
 * Turns the sprite toward the camera every frame, using the camera handle taken in Awake.
 */
#include "ui/hud/UnlockedSpriteBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/World.h"

namespace airport {

void UnlockedSpriteBehaviour::Awake() { _camera = engine::Camera::Main(GetWorld()); }

void UnlockedSpriteBehaviour::Update() {
  const engine::Camera* camera = _camera.Get();
  if (camera == nullptr) return;
  engine::Transform& t = GetTransform();
  const engine::Vector3 toCamera = camera->GetTransform().Position() - t.Position();
  // A sprite within about 1e-6 units of the camera has no usable direction to look along, so it
  // keeps its rotation.
  if (toCamera.SqrMagnitude() < 1e-12f) return;
  t.SetRotation(engine::Quaternion::LookRotation(toCamera, engine::Vector3::Down()));
}

}  // namespace airport
