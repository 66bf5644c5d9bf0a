// Places plain, inactive views under a navigation manager's object and defines them, as the main
// scene does for every content id.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace airport::test {

/// One inactive `View` per id, a child of the manager's object, defined under its id.
template <class View, class Manager>
void AddViews(Manager& manager, std::initializer_list<std::string> ids) {
  engine::World& world = manager.GetWorld();
  for (const std::string& id : ids) {
    engine::GameObject& go = world.CreateGameObject(id, &manager.GetTransform());
    View& view = go.template AddComponent<View>();
    view.ContentType = id;
    go.SetActive(false);
    manager.AddDefinition(id, view);
  }
}

}  // namespace airport::test
