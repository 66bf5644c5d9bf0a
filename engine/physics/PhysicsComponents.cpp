// Registration of the physics components for content.
#include "engine/physics/PhysicsComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Makes the collider, character controller and rigid body types known to the given registry, with
// one Register call for each type; it holds no state of its own.
void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Register<BoxCollider>();
  registry.Register<SphereCollider>();
  registry.Register<CapsuleCollider>();
  registry.Register<CharacterController>();
  registry.Register<Rigidbody>();
}

}  // namespace engine
