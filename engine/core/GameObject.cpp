/*
 * Binds a scene object to its world and passes activation and component changes on to that world,
 * which carries them out.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) { world_->SetActive(*this, active); }

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  // Taken before the move empties the pointer; `component` must not be null.
  Component& ref = *component;
  world_->AttachComponent(*this, std::move(component));
  return ref;
}

}  // namespace engine
