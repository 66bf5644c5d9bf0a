// A stack object carrying a chain of `count` pieces, each the child of the one below and holding a
// mesh renderer, made inactive so that the stack component added next finds it on its creation.
#pragma once

#include <string>
#include <vector>

#include "characters/stacks/TailStackBehaviour.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace airport::test {

struct StackChain {
  engine::GameObject* stack = nullptr;
  std::vector<engine::GameObject*> pieces;
  std::vector<engine::MeshRenderer*> renderers;

  StackChain(engine::World& w, int count, engine::Transform* parent, float contentHeight = 0.5f) {
    stack = &w.CreateGameObject("Stack", parent);
    stack->SetActive(false);
    engine::Transform* below = &stack->GetTransform();
    for (int i = 0; i < count; ++i) {
      engine::GameObject& piece = w.CreateGameObject("Piece" + std::to_string(i), below);
      piece.GetTransform().SetLocalPosition(engine::Vector3{0, i == 0 ? 0 : contentHeight, 0});
      piece.AddComponent<StackPieceBehaviour>();
      renderers.push_back(&piece.AddComponent<engine::MeshRenderer>());
      pieces.push_back(&piece);
      below = &piece.GetTransform();
    }
  }
  [[nodiscard]] int Shown() const {
    int n = 0;
    for (engine::GameObject* p : pieces) n += p->ActiveSelf() ? 1 : 0;
    return n;
  }
};

}  // namespace airport::test
