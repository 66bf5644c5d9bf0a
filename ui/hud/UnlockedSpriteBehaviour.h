// The world-space sprite of an unlocked area, shown over a bought building before it flies to the
// panel's counter: it keeps facing the main camera.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"

namespace airport {

/// Takes the main camera when created; each frame its forward axis turns toward the camera's
/// position with the world's down direction (not up) as the up hint. Without a camera it stands.
class UnlockedSpriteBehaviour final : public engine::Component {
  ENGINE_COMPONENT(UnlockedSpriteBehaviour, "UnlockedSpriteBehaviour")

 public:
  UnlockedSpriteBehaviour() = default;
  UnlockedSpriteBehaviour(const UnlockedSpriteBehaviour& other) : engine::Component(other) {}

  void Awake() override;
  void Update() override;

 private:
  engine::Handle<engine::Camera> _camera;
};

}  // namespace airport
