// Registers the physics components with a content component registry.
#pragma once

namespace engine {

class ComponentRegistry;

/// BoxCollider, SphereCollider, CapsuleCollider, CharacterController, Rigidbody.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
