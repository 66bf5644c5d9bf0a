// Test support: the game's content for character tests (the pooled templates and the first airport's grid).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "app/airport/GameComponents.h"
#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/camera/CameraComponents.h"
#include "engine/content/ContentLoader.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavGrid.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "foundation/FoundationComponents.h"

namespace airport::test {

/// A loader over the content folder `root` knowing the engine's audio, nav, animation, render and UI parts, the
/// foundation's and the game's components.
inline engine::ContentLoader CharacterContent(std::string root) {
  engine::ComponentRegistry registry;
  engine::RegisterAudioComponents(registry);
  engine::RegisterNavComponents(registry);
  engine::RegisterPhysicsComponents(registry);
  engine::RegisterAnimComponents(registry);
  engine::RegisterCameraComponents(registry);
  engine::RegisterRenderComponents(registry);
  engine::RegisterUiComponents(registry);
  RegisterFoundationComponents(registry);
  airport_app::RegisterGameComponents(registry);
  engine::ContentDef def;
  def.root = std::move(root);
  return engine::ContentLoader(std::move(registry), def);
}

/// Makes `loader` the world's resource provider and instantiates the walkable grid of "Levels/Level_2"
/// (its object with the NavGrid) under `root`.
inline void InstantiateFirstAirportGrid(const engine::ContentLoader& loader, engine::World& world,
                                        engine::Transform& root) {
  loader.Install(world);
  engine::GameObject* level = world.LoadResource("Levels/Level_2");
  const engine::GameObject* graph = nullptr;
  if (level != nullptr)
    level->VisitTree(true, [&](const engine::GameObject& go) {
      if (go.GetComponent<engine::NavGrid>() != nullptr) graph = &go;
      return graph == nullptr;
    });
  if (graph == nullptr) {
    std::fprintf(stderr, "no walkable grid in Levels/Level_2\n");
    std::abort();
  }
  world.Instantiate(*graph, &root);
}

}  // namespace airport::test
